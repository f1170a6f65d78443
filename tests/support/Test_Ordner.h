#pragma once
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A fresh temporary folder that is the working directory while the object lives.
class Test_Ordner {
public:
  Test_Ordner();
  ~Test_Ordner();
  QString pfad(const QString& name = {}) const;

private:
  QString vorher_;
  QTemporaryDir ordner_;
};

QByteArray Datei_Lesen(const QString& pfad);
void Datei_Schreiben(const QString& pfad, const QByteArray& inhalt);
