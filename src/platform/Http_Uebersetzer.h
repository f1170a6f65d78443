#pragma once
#include <QString>

#include "platform/Uebersetzer.h"

struct Installationseinstellungen;

// The translation service of the installation, spoken to over the
// LibreTranslate HTTP API: POST <Dienst>/translate with a JSON body, answer
// {"translatedText": …}. The call blocks until the answer or the time limit;
// every failure is logged (never with the key) and gives nullopt.
class Http_Uebersetzer : public Uebersetzer {
public:
  explicit Http_Uebersetzer(const Installationseinstellungen& installation, int zeitlimit_ms = 10000);
  std::optional<QString> Uebersetzen(const QString& text, const QString& quelle, const QString& ziel) override;

private:
  QString dienst_;
  QString schluessel_;
  QString ca_datei_;
  int zeitlimit_ms_;
};
