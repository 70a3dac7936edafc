#pragma once

namespace zenmark {

// Everything the program does between creating the QApplication and building the app frame
// that the first frame needs: its names. Kept small, because the first frame waits for it.
void prepareApplication();

// The rest of the start-up, which the first frame does not need: the fonts and the backend
// client, which restores a stored session. The splash page runs it right
// after its first frame, before it decides where to land; it runs once, however often called.
void finishStartUp();

// The window icon from the desktop's icon theme (the app's own when the theme has none). The
// lookup takes milliseconds, so the start-up makes it after the landing page's first frame.
void setWindowIconFromTheme();

}  // namespace zenmark
