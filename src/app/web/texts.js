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
        crashed: "The game stopped because of an error.",
        noWebgl: "This browser cannot draw the game: it needs WebGL 2. Try an up-to-date Chrome, Firefox or Safari, " +
                 "or turn on graphics acceleration in its settings.",
        noDownload: "The game could not be downloaded. Check the connection and try again.",
        tryAgain: "Try again",
        tooOld: "This browser is too old for the game. Update it, or try an up-to-date Chrome, Firefox or Safari.",
    },
    fr: {
        loading: "Chargement…",
        starting: "Démarrage…",
        savedTitle: "Votre partie est sauvegardée",
        graphicsGone: "Le navigateur a cessé d’afficher le jeu",
        savedBody: "Tout ce que vous avez fait est conservé dans ce navigateur. Revenez quand vous voulez.",
        playAgain: "Rejouer",
        errorTitle: "Bramblecot n’a pas pu démarrer",
        crashed: "Le jeu s’est arrêté à cause d’une erreur.",
        noWebgl: "Ce navigateur ne peut pas afficher le jeu : il lui faut WebGL 2. Essayez un Chrome, un Firefox ou " +
                 "un Safari à jour, ou activez l’accélération graphique dans ses réglages.",
        noDownload: "Le jeu n’a pas pu être téléchargé. Vérifiez la connexion et réessayez.",
        tryAgain: "Réessayer",
        tooOld: "Ce navigateur est trop ancien pour le jeu. Mettez-le à jour, ou essayez un Chrome, un Firefox ou un " +
                "Safari récent.",
    },
    de: {
        loading: "Wird geladen…",
        starting: "Wird gestartet…",
        savedTitle: "Dein Spiel ist gespeichert",
        graphicsGone: "Der Browser zeigt das Spiel nicht mehr an",
        savedBody: "Alles, was du getan hast, bleibt in diesem Browser. Komm wieder, wann immer du magst.",
        playAgain: "Weiterspielen",
        errorTitle: "Bramblecot konnte nicht starten",
        crashed: "Das Spiel wurde wegen eines Fehlers beendet.",
        noWebgl: "Dieser Browser kann das Spiel nicht darstellen, denn es braucht WebGL 2. Versuch es mit einem " +
                 "aktuellen Chrome, Firefox oder Safari, oder schalte in den Einstellungen die Grafikbeschleunigung ein.",
        noDownload: "Das Spiel konnte nicht geladen werden. Prüfe die Verbindung und versuch es noch einmal.",
        tryAgain: "Noch einmal versuchen",
        tooOld: "Dieser Browser ist zu alt für das Spiel. Aktualisiere ihn, oder versuch es mit einem aktuellen Chrome, " +
                "Firefox oder Safari.",
    },
    pt: {
        loading: "Carregando…",
        starting: "Iniciando…",
        savedTitle: "Seu jogo foi salvo",
        graphicsGone: "O navegador parou de mostrar o jogo",
        savedBody: "Tudo o que você fez fica guardado neste navegador. Volte quando quiser.",
        playAgain: "Jogar de novo",
        errorTitle: "Não foi possível iniciar o Bramblecot",
        crashed: "O jogo parou por causa de um erro.",
        noWebgl: "Este navegador não consegue mostrar o jogo: ele precisa de WebGL 2. Experimente um Chrome, Firefox " +
                 "ou Safari atualizado, ou ative a aceleração gráfica nas configurações.",
        noDownload: "Não foi possível baixar o jogo. Verifique a conexão e tente de novo.",
        tryAgain: "Tentar de novo",
        tooOld: "Este navegador é antigo demais para o jogo. Atualize-o, ou experimente um Chrome, Firefox ou Safari " +
                "atualizado.",
    },
    ru: {
        loading: "Загрузка…",
        starting: "Запуск…",
        savedTitle: "Игра сохранена",
        graphicsGone: "Браузер перестал показывать игру",
        savedBody: "Всё, что вы сделали, хранится в этом браузере. Возвращайтесь, когда захотите.",
        playAgain: "Играть снова",
        errorTitle: "Не удалось запустить Bramblecot",
        crashed: "Игра остановилась из-за ошибки.",
        noWebgl: "Этот браузер не может показать игру: ей нужен WebGL 2. Попробуйте свежую версию Chrome, Firefox " +
                 "или Safari или включите аппаратное ускорение графики в настройках.",
        noDownload: "Не удалось загрузить игру. Проверьте подключение и попробуйте ещё раз.",
        tryAgain: "Попробовать ещё раз",
        tooOld: "Этот браузер слишком стар для игры. Обновите его или попробуйте свежую версию Chrome, Firefox или " +
                "Safari.",
    },
    es: {
        loading: "Cargando…",
        starting: "Iniciando…",
        savedTitle: "Tu partida está guardada",
        graphicsGone: "El navegador dejó de mostrar el juego",
        savedBody: "Todo lo que has hecho se queda en este navegador. Vuelve cuando quieras.",
        playAgain: "Volver a jugar",
        errorTitle: "Bramblecot no ha podido arrancar",
        crashed: "El juego se ha detenido por un error.",
        noWebgl: "Este navegador no puede mostrar el juego: necesita WebGL 2. Prueba con un Chrome, Firefox o Safari " +
                 "actualizado, o activa la aceleración gráfica en sus ajustes.",
        noDownload: "No se ha podido descargar el juego. Comprueba la conexión y vuelve a intentarlo.",
        tryAgain: "Reintentar",
        tooOld: "Este navegador es demasiado antiguo para el juego. Actualízalo, o prueba con un Chrome, Firefox o " +
                "Safari actualizado.",
    },
};

// The first of the browser's languages that the page speaks, else English.
function pageLanguage(languages) {
    for (const tag of languages) {
        const language = String(tag).toLowerCase().split(/[-_]/)[0];
        if (Object.hasOwn(pageTexts, language))
            return language;
    }
    return "en";
}
