// What the page says around the game, in the game's six languages.
"use strict";

const pageTexts = {
    en: {
        loading: "Loading…",
        starting: "Starting…",
        savedTitle: "Your game is saved",
        graphicsGone: "The browser stopped drawing the game",
        savedBody: "Everything you did is kept in this browser. Come back whenever you like.",
        playAgain: "Play again",
        errorTitle: "Bramblecot could not start",
        stoppedTitle: "Bramblecot stopped",
        crashed: "The game stopped because of an error.",
        noWebgl: "This browser cannot draw the game: it needs WebGL 2. Try an up-to-date Chrome, Firefox or Safari, " +
                 "or turn on graphics acceleration in its settings.",
        noDownload: "The game could not be downloaded. Check the connection and try again.",
        tryAgain: "Try again",
        tooOld: "This browser is too old for the game. Update it, or try an up-to-date Chrome, Firefox or Safari.",
        elsewhereTitle: "Bramblecot is open in another tab",
        elsewhereBody: "The game runs in one tab or window at a time, so that neither undoes what the other saved. " +
                       "Play here, and the other one saves and stops.",
        playHere: "Play here",
        movedTitle: "The game went on in another tab",
        movedBody: "Everything you did here is saved, and the game goes on there.",
        unreadableTitle: "Your saves cannot be read",
        unreadableBody: "The browser did not hand over the saved games, so the game has not started and nothing has " +
                        "been changed. Try again, or restart the browser first.",
        // How many records would not read, in the language's plural forms (countText).
        unreadableCount: {
            one: "{n} saved file could not be read.",
            other: "{n} saved files could not be read.",
        },
        notKeptTitle: "Nothing will be kept",
        notKeptBody: "This browser lets the game store nothing here (a private window, or storage turned off in its " +
                     "settings). You can play, but all you do is gone once the page closes.",
        playAnyway: "Play anyway",
        notSavedTitle: "Your game is not saved",
        notSavedBody: "The browser did not take the last save. The save before it is kept.",
        keptNothingBody: "This browser kept nothing of the game, so what you did is gone once the page closes.",
        offlineTitle: "The game is not kept for playing offline",
        offlineBody: "This browser has too little room to keep a copy of the game, so it needs a connection each " +
                     "time it starts. Free some space on the device, and it can keep one.",
        playOn: "Play on",
        missingTitle: "Part of the game has not downloaded yet",
        missingOffline: "The connection went before the game had finished downloading. Still to come: {what} ({size} " +
                        "MB). The menu works and your saves are untouched; once the connection is back, the rest " +
                        "follows.",
        missingForWorld: "This world cannot be entered yet. Not downloaded: {what} ({size} MB). Check the connection " +
                         "and try again. Nothing has been saved, and your saves are untouched.",
        missingParts: {
            game: "the pictures and sounds of the worlds",
            worlds: "the maps that new worlds are made from",
            music: "the music",
        },
        understood: "OK",
    },
    fr: {
        loading: "Chargement…",
        starting: "Démarrage…",
        savedTitle: "Votre partie est sauvegardée",
        graphicsGone: "Le navigateur a cessé d’afficher le jeu",
        savedBody: "Tout ce que vous avez fait est conservé dans ce navigateur. Revenez quand vous voulez.",
        playAgain: "Rejouer",
        errorTitle: "Bramblecot n’a pas pu démarrer",
        stoppedTitle: "Bramblecot s’est arrêté",
        crashed: "Le jeu s’est arrêté à cause d’une erreur.",
        noWebgl: "Ce navigateur ne peut pas afficher le jeu : il lui faut WebGL 2. Essayez un Chrome, un Firefox ou " +
                 "un Safari à jour, ou activez l’accélération graphique dans ses réglages.",
        noDownload: "Le jeu n’a pas pu être téléchargé. Vérifiez la connexion et réessayez.",
        tryAgain: "Réessayer",
        tooOld: "Ce navigateur est trop ancien pour le jeu. Mettez-le à jour, ou essayez un Chrome, un Firefox ou un " +
                "Safari récent.",
        elsewhereTitle: "Bramblecot est ouvert dans un autre onglet",
        elsewhereBody: "Le jeu tourne dans un seul onglet ou une seule fenêtre à la fois, pour que l’un ne défasse " +
                       "pas ce que l’autre a sauvegardé. Jouez ici, et l’autre sauvegarde puis s’arrête.",
        playHere: "Jouer ici",
        movedTitle: "Le jeu continue dans un autre onglet",
        movedBody: "Tout ce que vous avez fait ici est sauvegardé, et la partie continue là-bas.",
        unreadableTitle: "Vos sauvegardes sont illisibles",
        unreadableBody: "Le navigateur n’a pas transmis les parties sauvegardées : le jeu n’a pas démarré et rien " +
                        "n’a été modifié. Réessayez, ou redémarrez d’abord le navigateur.",
        // How many records would not read, in the language's plural forms (countText).
        unreadableCount: {
            one: "{n} fichier de sauvegarde n’a pas pu être lu.",
            other: "{n} fichiers de sauvegarde n’ont pas pu être lus.",
        },
        notKeptTitle: "Rien ne sera conservé",
        notKeptBody: "Ce navigateur ne laisse le jeu rien enregistrer ici (fenêtre de navigation privée, ou " +
                     "stockage désactivé dans ses réglages). Vous pouvez jouer, mais tout sera perdu à la fermeture " +
                     "de la page.",
        playAnyway: "Jouer quand même",
        notSavedTitle: "Votre partie n’est pas sauvegardée",
        notSavedBody: "Le navigateur n’a pas pris la dernière sauvegarde. Celle d’avant est conservée.",
        keptNothingBody: "Ce navigateur n’a rien conservé du jeu : ce que vous avez fait sera perdu à la fermeture " +
                         "de la page.",
        offlineTitle: "Le jeu n’est pas gardé pour jouer hors ligne",
        offlineBody: "Ce navigateur manque de place pour garder une copie du jeu : il lui faudra une connexion à " +
                     "chaque démarrage. Libérez de l’espace sur l’appareil pour qu’il puisse en garder une.",
        playOn: "Continuer",
        missingTitle: "Une partie du jeu n’est pas encore téléchargée",
        missingOffline: "La connexion a été perdue avant la fin du téléchargement du jeu. Il manque encore : {what} " +
                        "({size} Mo). Le menu fonctionne et vos sauvegardes sont intactes ; le reste suivra dès le " +
                        "retour de la connexion.",
        missingForWorld: "Impossible d’entrer dans ce monde pour l’instant. Pas encore téléchargé : {what} ({size} " +
                         "Mo). Vérifiez la connexion et réessayez. Rien n’a été sauvegardé, et vos sauvegardes sont " +
                         "intactes.",
        missingParts: {
            game: "les images et les sons des mondes",
            worlds: "les cartes dont naissent les nouveaux mondes",
            music: "la musique",
        },
        understood: "OK",
    },
    de: {
        loading: "Wird geladen…",
        starting: "Wird gestartet…",
        savedTitle: "Dein Spiel ist gespeichert",
        graphicsGone: "Der Browser zeigt das Spiel nicht mehr an",
        savedBody: "Alles, was du getan hast, bleibt in diesem Browser. Komm wieder, wann immer du magst.",
        playAgain: "Weiterspielen",
        errorTitle: "Bramblecot konnte nicht starten",
        stoppedTitle: "Bramblecot wurde beendet",
        crashed: "Das Spiel wurde wegen eines Fehlers beendet.",
        noWebgl: "Dieser Browser kann das Spiel nicht darstellen, denn es braucht WebGL 2. Versuch es mit einem " +
                 "aktuellen Chrome, Firefox oder Safari, oder schalte in den Einstellungen die Grafikbeschleunigung ein.",
        noDownload: "Das Spiel konnte nicht geladen werden. Prüfe die Verbindung und versuch es noch einmal.",
        tryAgain: "Noch einmal versuchen",
        tooOld: "Dieser Browser ist zu alt für das Spiel. Aktualisiere ihn, oder versuch es mit einem aktuellen Chrome, " +
                "Firefox oder Safari.",
        elsewhereTitle: "Bramblecot ist in einem anderen Tab geöffnet",
        elsewhereBody: "Das Spiel läuft immer nur in einem Tab oder Fenster, damit keines zunichtemacht, was das " +
                       "andere gespeichert hat. Spiel hier, dann speichert das andere und hält an.",
        playHere: "Hier spielen",
        movedTitle: "Das Spiel läuft in einem anderen Tab weiter",
        movedBody: "Alles, was du hier getan hast, ist gespeichert, und das Spiel geht dort weiter.",
        unreadableTitle: "Deine Spielstände lassen sich nicht lesen",
        unreadableBody: "Der Browser hat die gespeicherten Spiele nicht herausgegeben. Das Spiel wurde nicht " +
                        "gestartet, und nichts wurde verändert. Versuch es noch einmal, oder starte zuerst den " +
                        "Browser neu.",
        // How many records would not read, in the language's plural forms (countText).
        unreadableCount: {
            one: "{n} gespeicherte Datei ließ sich nicht lesen.",
            other: "{n} gespeicherte Dateien ließen sich nicht lesen.",
        },
        notKeptTitle: "Nichts wird gespeichert",
        notKeptBody: "Dieser Browser lässt das Spiel hier nichts speichern (ein privates Fenster, oder der Speicher " +
                     "ist in den Einstellungen abgeschaltet). Du kannst spielen, aber alles ist weg, sobald die " +
                     "Seite geschlossen wird.",
        playAnyway: "Trotzdem spielen",
        notSavedTitle: "Dein Spiel ist nicht gespeichert",
        notSavedBody: "Der Browser hat den letzten Spielstand nicht angenommen. Der davor bleibt erhalten.",
        keptNothingBody: "Dieser Browser hat nichts vom Spiel behalten. Was du getan hast, ist weg, sobald die " +
                         "Seite geschlossen wird.",
        offlineTitle: "Das Spiel ist nicht offline spielbar",
        offlineBody: "Dieser Browser hat zu wenig Platz, um eine Kopie des Spiels zu behalten, und braucht deshalb " +
                     "bei jedem Start eine Verbindung. Schaffe etwas Platz auf dem Gerät, dann kann er eine " +
                     "behalten.",
        playOn: "Weiterspielen",
        missingTitle: "Ein Teil des Spiels ist noch nicht heruntergeladen",
        missingOffline: "Die Verbindung ist abgebrochen, bevor das Spiel fertig heruntergeladen war. Es fehlen noch: " +
                        "{what} ({size} MB). Das Menü funktioniert und deine Spielstände sind unberührt; sobald die " +
                        "Verbindung zurück ist, kommt der Rest.",
        missingForWorld: "Diese Welt kann noch nicht betreten werden. Noch nicht heruntergeladen: {what} ({size} MB). " +
                         "Prüfe die Verbindung und versuche es noch einmal. Es wurde nichts gespeichert, und deine " +
                         "Spielstände sind unberührt.",
        missingParts: {
            game: "die Bilder und Klänge der Welten",
            worlds: "die Karten, aus denen neue Welten entstehen",
            music: "die Musik",
        },
        understood: "OK",
    },
    pt: {
        loading: "Carregando…",
        starting: "Iniciando…",
        savedTitle: "Seu jogo foi salvo",
        graphicsGone: "O navegador parou de mostrar o jogo",
        savedBody: "Tudo o que você fez fica guardado neste navegador. Volte quando quiser.",
        playAgain: "Jogar de novo",
        errorTitle: "Não foi possível iniciar o Bramblecot",
        stoppedTitle: "O Bramblecot parou",
        crashed: "O jogo parou por causa de um erro.",
        noWebgl: "Este navegador não consegue mostrar o jogo: ele precisa de WebGL 2. Experimente um Chrome, Firefox " +
                 "ou Safari atualizado, ou ative a aceleração gráfica nas configurações.",
        noDownload: "Não foi possível baixar o jogo. Verifique a conexão e tente de novo.",
        tryAgain: "Tentar de novo",
        tooOld: "Este navegador é antigo demais para o jogo. Atualize-o, ou experimente um Chrome, Firefox ou Safari " +
                "atualizado.",
        elsewhereTitle: "O Bramblecot está aberto em outra aba",
        elsewhereBody: "O jogo roda em uma aba ou janela de cada vez, para que uma não desfaça o que a outra " +
                       "salvou. Jogue aqui, e a outra salva e para.",
        playHere: "Jogar aqui",
        movedTitle: "O jogo continuou em outra aba",
        movedBody: "Tudo o que você fez aqui está salvo, e o jogo continua lá.",
        unreadableTitle: "Não foi possível ler seus jogos salvos",
        unreadableBody: "O navegador não entregou os jogos salvos, então o jogo não começou e nada foi alterado. " +
                        "Tente de novo, ou reinicie o navegador antes.",
        // How many records would not read, in the language's plural forms (countText).
        unreadableCount: {
            one: "Não foi possível ler {n} arquivo salvo.",
            other: "Não foi possível ler {n} arquivos salvos.",
        },
        notKeptTitle: "Nada será guardado",
        notKeptBody: "Este navegador não deixa o jogo guardar nada aqui (uma janela anônima, ou o armazenamento " +
                     "desativado nas configurações). Dá para jogar, mas tudo se perde quando a página fechar.",
        playAnyway: "Jogar mesmo assim",
        notSavedTitle: "Seu jogo não foi salvo",
        notSavedBody: "O navegador não aceitou o último salvamento. O anterior continua guardado.",
        keptNothingBody: "Este navegador não guardou nada do jogo, então o que você fez se perde quando a página " +
                         "fechar.",
        offlineTitle: "O jogo não fica disponível offline",
        offlineBody: "Este navegador não tem espaço para guardar uma cópia do jogo, então vai precisar de conexão " +
                     "sempre que o jogo for aberto. Libere espaço no aparelho para que ele possa guardá-la.",
        playOn: "Continuar jogando",
        missingTitle: "Parte do jogo ainda não foi baixada",
        missingOffline: "A conexão caiu antes de o jogo terminar de baixar. Ainda falta: {what} ({size} MB). O menu " +
                        "funciona e os seus jogos salvos estão intactos; quando a conexão voltar, o resto vem em " +
                        "seguida.",
        missingForWorld: "Ainda não é possível entrar neste mundo. Falta baixar: {what} ({size} MB). Verifique a " +
                         "conexão e tente de novo. Nada foi salvo, e os seus jogos salvos estão intactos.",
        missingParts: {
            game: "as imagens e os sons dos mundos",
            worlds: "os mapas de que nascem os novos mundos",
            music: "a música",
        },
        understood: "OK",
    },
    ru: {
        loading: "Загрузка…",
        starting: "Запуск…",
        savedTitle: "Игра сохранена",
        graphicsGone: "Браузер перестал показывать игру",
        savedBody: "Всё, что вы сделали, хранится в этом браузере. Возвращайтесь, когда захотите.",
        playAgain: "Играть снова",
        errorTitle: "Не удалось запустить Bramblecot",
        stoppedTitle: "Работа Bramblecot остановлена",
        crashed: "Игра остановилась из-за ошибки.",
        noWebgl: "Этот браузер не может показать игру: ей нужен WebGL 2. Попробуйте свежую версию Chrome, Firefox " +
                 "или Safari или включите аппаратное ускорение графики в настройках.",
        noDownload: "Не удалось загрузить игру. Проверьте подключение и попробуйте ещё раз.",
        tryAgain: "Попробовать ещё раз",
        tooOld: "Этот браузер слишком стар для игры. Обновите его или попробуйте свежую версию Chrome, Firefox или " +
                "Safari.",
        elsewhereTitle: "Bramblecot открыт в другой вкладке",
        elsewhereBody: "Игра идёт только в одной вкладке или окне, чтобы одна не стёрла то, что сохранила другая. " +
                       "Играйте здесь — и другая вкладка сохранит игру и остановится.",
        playHere: "Играть здесь",
        movedTitle: "Игра продолжается в другой вкладке",
        movedBody: "Всё, что вы здесь сделали, сохранено, а игра идёт там.",
        unreadableTitle: "Не удаётся прочитать сохранения",
        unreadableBody: "Браузер не отдал сохранённые игры, поэтому игра не запустилась и ничего не изменилось. " +
                        "Попробуйте ещё раз или сначала перезапустите браузер.",
        // How many records would not read, in the language's plural forms (countText).
        unreadableCount: {
            one: "Не удалось прочитать {n} файл сохранений.",
            few: "Не удалось прочитать {n} файла сохранений.",
            many: "Не удалось прочитать {n} файлов сохранений.",
            other: "Не удалось прочитать {n} файла сохранений.",
        },
        notKeptTitle: "Ничего не сохранится",
        notKeptBody: "Этот браузер не даёт игре ничего здесь хранить (приватное окно или хранилище отключено в " +
                     "настройках). Играть можно, но всё пропадёт, когда страница закроется.",
        playAnyway: "Всё равно играть",
        notSavedTitle: "Игра не сохранена",
        notSavedBody: "Браузер не принял последнее сохранение. Предыдущее сохранение цело.",
        keptNothingBody: "Этот браузер ничего не сохранил, поэтому всё сделанное пропадёт, когда страница " +
                         "закроется.",
        offlineTitle: "Без сети игра не запустится",
        offlineBody: "Браузеру не хватает места, чтобы сохранить копию игры, поэтому для каждого запуска нужен " +
                     "интернет. Освободите место на устройстве, и браузер сможет её сохранить.",
        playOn: "Играть дальше",
        missingTitle: "Часть игры ещё не загружена",
        missingOffline: "Связь пропала раньше, чем игра загрузилась целиком. Ещё не загружено: {what} ({size} МБ). " +
                        "Меню работает, ваши сохранения не тронуты; когда связь вернётся, загрузится остальное.",
        missingForWorld: "В этот мир пока нельзя войти. Не загружено: {what} ({size} МБ). Проверьте подключение и " +
                         "попробуйте ещё раз. Ничего не сохранено, ваши сохранения не тронуты.",
        missingParts: {
            game: "картинки и звуки миров",
            worlds: "карты, из которых создаются новые миры",
            music: "музыка",
        },
        understood: "Понятно",
    },
    es: {
        loading: "Cargando…",
        starting: "Iniciando…",
        savedTitle: "Tu partida está guardada",
        graphicsGone: "El navegador dejó de mostrar el juego",
        savedBody: "Todo lo que has hecho se queda en este navegador. Vuelve cuando quieras.",
        playAgain: "Volver a jugar",
        errorTitle: "Bramblecot no ha podido arrancar",
        stoppedTitle: "Bramblecot se ha detenido",
        crashed: "El juego se ha detenido por un error.",
        noWebgl: "Este navegador no puede mostrar el juego: necesita WebGL 2. Prueba con un Chrome, Firefox o Safari " +
                 "actualizado, o activa la aceleración gráfica en sus ajustes.",
        noDownload: "No se ha podido descargar el juego. Comprueba la conexión y vuelve a intentarlo.",
        tryAgain: "Reintentar",
        tooOld: "Este navegador es demasiado antiguo para el juego. Actualízalo, o prueba con un Chrome, Firefox o " +
                "Safari actualizado.",
        elsewhereTitle: "Bramblecot está abierto en otra pestaña",
        elsewhereBody: "El juego funciona en una sola pestaña o ventana a la vez, para que ninguna deshaga lo que " +
                       "guardó la otra. Juega aquí y la otra guardará y se detendrá.",
        playHere: "Jugar aquí",
        movedTitle: "El juego sigue en otra pestaña",
        movedBody: "Todo lo que hiciste aquí está guardado, y la partida sigue allí.",
        unreadableTitle: "No se pueden leer tus partidas",
        unreadableBody: "El navegador no ha entregado las partidas guardadas, así que el juego no ha arrancado y no " +
                        "se ha cambiado nada. Vuelve a intentarlo, o reinicia antes el navegador.",
        // How many records would not read, in the language's plural forms (countText).
        unreadableCount: {
            one: "No se ha podido leer {n} archivo guardado.",
            other: "No se han podido leer {n} archivos guardados.",
        },
        notKeptTitle: "No se guardará nada",
        notKeptBody: "Este navegador no deja que el juego guarde nada aquí (una ventana privada, o el " +
                     "almacenamiento desactivado en sus ajustes). Puedes jugar, pero todo se perderá al cerrar la " +
                     "página.",
        playAnyway: "Jugar de todos modos",
        notSavedTitle: "Tu partida no está guardada",
        notSavedBody: "El navegador no ha aceptado el último guardado. Se conserva el anterior.",
        keptNothingBody: "Este navegador no ha guardado nada del juego, así que lo que hiciste se perderá al cerrar " +
                         "la página.",
        offlineTitle: "El juego no se guarda para jugar sin conexión",
        offlineBody: "Este navegador no tiene espacio para guardar una copia del juego, así que necesitará conexión " +
                     "cada vez que lo abras. Libera algo de espacio en el dispositivo para que pueda guardarla.",
        playOn: "Seguir jugando",
        missingTitle: "Parte del juego aún no se ha descargado",
        missingOffline: "La conexión se cortó antes de que el juego terminara de descargarse. Aún falta: {what} " +
                        "({size} MB). El menú funciona y tus partidas guardadas están intactas; cuando vuelva la " +
                        "conexión, llegará el resto.",
        missingForWorld: "Todavía no se puede entrar en este mundo. Falta por descargar: {what} ({size} MB). " +
                         "Comprueba la conexión y vuelve a intentarlo. No se ha guardado nada y tus partidas " +
                         "guardadas están intactas.",
        missingParts: {
            game: "las imágenes y los sonidos de los mundos",
            worlds: "los mapas con los que se crean los mundos nuevos",
            music: "la música",
        },
        understood: "Entendido",
    },
};

// One of a text's plural forms, by the page's language, with the number in it.
function countText(forms, count) {
    const form = new Intl.PluralRules(document.documentElement.lang || "en").select(count);
    return (forms[form] ?? forms.other).replace("{n}", count.toLocaleString(document.documentElement.lang || "en"));
}

// The first of the browser's languages that the page speaks, else English.
function pageLanguage(languages) {
    for (const tag of languages) {
        const language = String(tag).toLowerCase().split(/[-_]/)[0];
        if (Object.hasOwn(pageTexts, language))
            return language;
    }
    return "en";
}
