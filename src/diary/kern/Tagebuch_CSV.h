#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>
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

// One field as it stands in the bytes, without its enclosing quotes.
struct Csv_Feld {
  const char* anfang = nullptr;
  const char* ende = nullptr;
  bool gequotet = false;  // holds doubled quotes
  QString Text() const;
  QByteArrayView Bytes() const { return {anfang, ende - anfang}; }
};

// Reads a diary file row by row, the fields pointing into the bytes (which
// must outlive the reader): a class of diaries is read without a string per
// field. The rules are those of CSV_Lesen.
class Csv_Leser {
public:
  explicit Csv_Leser(const QByteArray& bytes) : p_(bytes.constData()), ende_(p_ + bytes.size()) {}
  // False at the end or at a fault (then Fehler() tells which).
  bool Zeile(std::vector<Csv_Feld>& felder);
  const std::optional<QString>& Fehler() const { return fehler_; }
  qsizetype Nummer() const { return nummer_; }  // of the row read last

private:
  const char* p_;
  const char* ende_;
  qsizetype nummer_ = 0;
  std::optional<QString> fehler_;
};

// The rows of a diary file, or why the bytes are not one.
struct Csv_Gelesen {
  std::vector<QStringList> Zeilen;
  std::optional<QString> Fehler;  // German, naming the row
  explicit operator bool() const { return !Fehler; }
};

// The reverse of Csv_Datei: Windows-1252 text, rows ended by CR LF (the last
// one too), quotes only around a field that needs them. What the writer
// cannot have written is refused: an unclosed quote, a line break outside
// quotes other than CR LF, a last row without CR LF, a quote inside an
// unquoted field, text after a closing quote, a byte the code page leaves
// undefined. Quotes around a field that needs none are taken as they come.
// No bytes: no rows.
Csv_Gelesen CSV_Lesen(const QByteArray& bytes);
