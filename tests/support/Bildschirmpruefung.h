#pragma once
// What every screen must pass on a school laptop's screen: no label or
// column cut off, every button in sight, a name a screen reader can say for
// each widget the keyboard can reach.
#include <QString>
#include <QStringList>

class QWidget;

// What a screen reader announces as the widget's name.
QString Vorgelesen(QWidget* w);
// Class, object name and the nearest named parent, for a failure message.
QString Beschreibung(const QWidget* w);
// The widgets on show that the keyboard can reach and that have no name.
QStringList Namenlose(QWidget* fenster);
// Buttons on show that are not wholly inside the window, or, when sicht is
// given, not wholly inside that scrolled view if they lie in it.
QStringList Knoepfe_Ausser_Sicht(QWidget& fenster, QWidget* sicht = nullptr);
// Labels on show whose text needs more room than they have. Blanks that
// only space a row may give way.
QStringList Abgeschnittene_Texte(QWidget& fenster);
// Headings and cells of the lists on show that their column cuts off (the
// first rows of each list), and lists that scroll sideways.
QStringList Abgeschnittene_Spalten(QWidget& fenster);
