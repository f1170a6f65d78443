#pragma once
#include <QString>
#include <QUrl>

class Webbrowser {
public:
  virtual ~Webbrowser() = default;
  virtual void oeffnen(const QUrl& adresse) = 0;
};

// Opens an address in the desktop's web browser; anything but an http or
// https address with a host is refused (returns false).
bool Webseite_Oeffnen(const QString& adresse);
