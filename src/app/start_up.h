#pragma once

namespace zenmark {

// Everything the program does between creating the QApplication and building the app frame:
// its names, the embedded fonts, and the backend client, which restores a stored session
// before the first page asks for it.
void prepareApplication();

}  // namespace zenmark
