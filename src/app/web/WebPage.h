#pragma once

#include "app/AppOptions.h"

// The app inside a browser page. It starts the session and returns, leaving the page's event loop
// to run it: frames come from the browser's animation callbacks and rest while nothing changes,
// as the desktop window's loop does; opened with drive=1 it runs no frames of its own and
// window.quillmoor.drive(line) answers the automation driver's commands instead. Returns the
// exit status when the app cannot start.
int RunInPage(const AppOptions& options);
