#pragma once

// SIGTERM and SIGINT (a logout, a shutdown, Ctrl+C) end the app the way closing it without a
// question does: the loop that runs frames sends "app quitting" (which saves) and ends. Only the
// window's close button lets a screen ask first.
//
// The signals are taken by a thread of their own rather than a handler, so nothing has to be
// async-signal-safe: it asks the app to quit (RequestAppQuit), wakes the window, and marks
// wakeFd() readable for a loop that waits on input. Install it first thing, before any other
// thread starts, so that every thread leaves these signals to it.
namespace StopSignals {

void Install();
// Whether a stop signal has come.
bool Received();
// Readable once a stop signal has come; never read from, so it stays readable. -1 before Install.
int wakeFd();

}  // namespace StopSignals
