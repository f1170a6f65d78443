#pragma once
#include <functional>

// SIGTERM, SIGINT and SIGHUP (logout, system shutdown) end the program in
// order, so the settings are saved as with the close button.
void Signale_Abfangen(std::function<void()> beenden);
