#pragma once

#include <string>
#include <string_view>

namespace engine {

// A text from outside (a file's contents, a name, a command-line argument) made safe to
// print in a message: valid UTF-8 stays as it is, while control characters and bytes that
// are not UTF-8 become "\xNN", so nothing printed can move the cursor, ring, or garble the
// terminal, and the player still sees which bytes were there.
std::string printableText(std::string_view text);

// Whether a message holds nothing but lines of printable text (what printableText leaves
// alone, and line breaks between paragraphs).
bool isPrintableMessage(std::string_view text);

}  // namespace engine
