#include "SystemStart.h"

// Windows has no session bus to keep to, and its fonts are the system's, ready before Qt asks.
SystemStart::SystemStart()
{}

void SystemStart::Finish()
{}

SystemStart::~SystemStart()
{}
