/*
 * Builds the name of a text's variant by adding a suffix to its enum name and parsing the result;
 * an unknown name falls back to the plain text.
 */
#include "progression/tutorial/TutorialWords.h"

#include "engine/input/Input.h"

#include <string>

namespace Quorvale::TutorialWords {

namespace {

UIText Variant(UIText text, std::string_view suffix)
{
    return ParseEnum<UIText>(std::string(EnumName(text)) + std::string(suffix)).value_or(text);
}

} // namespace

UIText ForHand(UIText text)
{
    return Engine::Input::UsesTouch() ? text : Variant(text, "Desktop");
}

UIText Naming(UIText hint, ItemId item)
{
    return Variant(hint, EnumName(item));
}

} // namespace Quorvale::TutorialWords
