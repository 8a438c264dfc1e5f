/*
 * Defines the error title and two software error texts, each with its keys and English wording,
 * where $1 to $3 mark the places for values.
 */
#include "zk/message/message_box_texts.h"

#include "zk/restext/text_catalogues.h"

namespace zkx {

void LinkMessageBoxTexts() {}

} // namespace zkx

namespace zkx::texts {

namespace error_message {
ResText Title(L"ErrorMessage", L"Title", L"Error - $1");
} // namespace error_message

namespace application {
ResTextError SwDefaultCase(L"Application", L"SW.DefaultCase",
                           L"E99998 Software: Unexpected default case encountered, \nvalue=$1 in file \n'$2' \nat line $3");
// Has no value to show, so the file is $1 here but $2 above.
ResTextError SwInternal(L"Application", L"SW.Internal",
                        L"E99999 Software: Internal error encountered, \nin file \n'$1' \nat line $2");
} // namespace application

} // namespace zkx::texts
