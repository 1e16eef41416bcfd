#pragma once
// Both programs' windows on a desktop with no session bus.

// With no session bus to talk to, the desktop-bus library (Qt's and SDL's) would start one
// with dbus-launch, which writes into the home folder and outlives the program. Told that
// there is none, both go on without it. Called before Qt starts.
void KeepToAbsentSessionBus();
