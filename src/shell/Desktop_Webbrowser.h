/*
 * Opens web pages for the program in the desktop's own browser.
 */
#pragma once
#include "platform/Webbrowser.h"

class Desktop_Webbrowser : public Webbrowser {
public:
  void oeffnen(const QUrl& adresse) override;
};
