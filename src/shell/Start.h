#pragma once
class QApplication;

// The program from the configuration file to the end of the event loop;
// returns the exit code.
int Programm_Starten(QApplication& anwendung);
