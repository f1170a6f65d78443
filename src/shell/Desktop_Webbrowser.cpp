/*
 * Hands an address to the desktop's URL handler and logs when none starts.
 */
#include "shell/Desktop_Webbrowser.h"

#include <QDesktopServices>

#include "platform/Protokoll.h"

void Desktop_Webbrowser::oeffnen(const QUrl& adresse) {
  if (!QDesktopServices::openUrl(adresse))
    Log(QStringLiteral("Webseite öffnen - kein Webbrowser gestartet: ") + adresse.toString());
}
