#pragma once
#include <QDateTime>
#include <QString>

// The clock every timestamp of the program comes from; tests set "now".
class Uhr {
public:
  virtual ~Uhr() = default;
  virtual QDateTime jetzt() const = 0;
};

class System_Uhr : public Uhr {
public:
  QDateTime jetzt() const override { return QDateTime::currentDateTime(); }
};

// Local time as "YYYY-MM-DD HH:MM:SS", the one timestamp form of the program.
QString jetzt();
QString Zeitstempel(const QDateTime& zeit);
