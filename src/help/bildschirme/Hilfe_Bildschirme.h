#pragma once
#include <QLabel>
#include <QString>
#include <QWidget>

class QPushButton;

// The three help pages: label (with its ten leading blanks) and the address
// relative to the help site, used exactly as written.
struct Hilfelink {
  QString beschriftung;
  QString adresse;
};
const QList<Hilfelink>& Hilfelinks();

// The fixed help text: 21 lines, beginning and ending with a line break.
QString Hilfetext();

// A blue label with a hand pointer; a left click opens its address.
class Link_Label : public QLabel {
  Q_OBJECT
public:
  Link_Label(const QString& text, QString adresse, QWidget* eltern);
  const QString adresse;

protected:
  void mousePressEvent(QMouseEvent* ereignis) override;
};

// The help screen. "Weiter" (focus, Return) reports weiter().
class Hilfe_Bildschirm : public QWidget {
  Q_OBJECT
public:
  Hilfe_Bildschirm(int bildschirmbreite, const QString& hilfeseite, QWidget* eltern);
  QPushButton* Weiter_Knopf() const { return weiter_; }

signals:
  void weiter();

private:
  QPushButton* weiter_;
};

// The information screen: the installation's information text and "Weiter".
class Info_Bildschirm : public QWidget {
  Q_OBJECT
public:
  Info_Bildschirm(const QString& infotext, QWidget* eltern);
  QPushButton* Weiter_Knopf() const { return weiter_; }

signals:
  void weiter();

private:
  QPushButton* weiter_;
};
