#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

// A diary file built row by row: no heading row, fields
// separated by ",", a field in double quotes only when it holds a comma, a
// double quote or a line break (a double quote inside doubled), every row
// ended by CR LF. Text in Windows-1252; a character it cannot hold becomes
// "?". No rows: no bytes.
class Csv_Datei {
public:
  Csv_Datei();
  ~Csv_Datei();
  Csv_Datei(const Csv_Datei&) = delete;
  Csv_Datei& operator=(const Csv_Datei&) = delete;

  void Feld(QStringView feld);
  void Zahl(qint64 zahl);
  void Felder(const QStringList& felder);
  void Zeilenende();
  const QByteArray& Bytes() const { return datei_; }

private:
  void Trennen();
  void Kodiert_Anhaengen(QStringView text);

  QByteArray datei_;
  bool zeilenanfang_ = true;
  void* iconv_;  // one converter for all fields: opening one costs more than converting a title
};

// A whole file of rows at once.
QByteArray CSV_Datei(const std::vector<QStringList>& zeilen);
