/*
 * Measures the widgets below a given one and returns one text per finding, so an empty list means
 * that nothing was found. The checks collect descendants with findChildren, pass over those not
 * visible, and compare the room a widget has with what its text or position needs; the check for
 * names asks the accessibility interface instead. The window must be shown and laid out
 * beforehand, since a hidden one yields no findings at all.
 */
#include "support/Bildschirmpruefung.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QHeaderView>
#include <QLabel>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTreeWidget>
#include <QWidget>

// Without an accessibility interface the result is an empty string, which Namenlose counts as
// having no name.
QString Vorgelesen(QWidget* w) {
  QAccessibleInterface* schnittstelle = QAccessible::queryAccessibleInterface(w);
  return schnittstelle ? schnittstelle->text(QAccessible::Name) : QString();
}

QString Beschreibung(const QWidget* w) {
  QString text = QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->objectName();
  for (const QWidget* e = w->parentWidget(); e && text.size() < 200; e = e->parentWidget())
    if (!e->objectName().isEmpty()) return text + QStringLiteral(" in ") + e->objectName();
  return text;
}

QStringList Namenlose(QWidget* fenster) {
  QStringList namenlos;
  for (QWidget* w : fenster->findChildren<QWidget*>()) {
    // A widget with a focus proxy hands the focus on, so the proxy is judged in its place.
    if (!w->isVisible() || !w->isEnabled() || w->focusPolicy() == Qt::NoFocus || w->focusProxy()) continue;
    if (Vorgelesen(w).trimmed().isEmpty()) namenlos << Beschreibung(w);
  }
  return namenlos;
}

QStringList Knoepfe_Ausser_Sicht(QWidget& fenster, QWidget* sicht) {
  QStringList draussen;
  for (QAbstractButton* k : fenster.findChildren<QAbstractButton*>()) {
    // A button in a dialog owned by the window is found too, but lies in a window of its own. As
    // window() gives the top-level widget, fenster must be one, or each button is skipped.
    if (!k->isVisible() || k->window() != &fenster) continue;
    const QRect im_fenster(k->mapTo(&fenster, QPoint()), k->size());
    const bool in_der_sicht = sicht && sicht->isAncestorOf(k);
    const QRect in_sicht = in_der_sicht ? QRect(k->mapTo(sicht, QPoint()), k->size()) : QRect();
    // A button 80 wide at x = 750 in a window 800 wide ends at 829 and is reported. One outside
    // sicht is measured against the window alone.
    if (!fenster.rect().contains(im_fenster) || (in_der_sicht && !sicht->rect().contains(in_sicht)))
      draussen << Beschreibung(k) + QStringLiteral(" \"") + k->text() + QStringLiteral("\"");
  }
  return draussen;
}

QStringList Abgeschnittene_Texte(QWidget& master) {
  QStringList abgeschnitten;
  for (QLabel* l : master.findChildren<QLabel*>()) {
    if (!l->isVisible() || l->text().trimmed().isEmpty() || l->width() <= 0) continue;
    // Wrapped text takes the width as given, so only its height can fall short.
    QSize noetig = l->wordWrap() ? QSize(l->width(), l->heightForWidth(l->width())) : l->sizeHint();
    const bool einfach = !l->wordWrap() && l->textFormat() != Qt::RichText && !Qt::mightBeRichText(l->text()) &&
                         !l->text().contains(QLatin1Char('\n'));
    // With a buddy a single "&" marks the shortcut letter and is not drawn.
    QString gezeigt = l->text().trimmed();
    // "&Weiter" is measured as "Weiter", and "&&" as the single "&" that is drawn.
    if (l->buddy()) gezeigt.replace(QRegularExpression(QStringLiteral("&(.)")), QStringLiteral("\\1"));
    // The width is worked out from the trimmed text, as sizeHint would count the outer blanks.
    // Text of 100 with a frame taking 2, margin 3 and indent 4 needs 100 + 2 + 6 + 4 = 112; a
    // negative indent, Qt's default, adds nothing.
    if (einfach)
      noetig.setWidth(l->fontMetrics().horizontalAdvance(gezeigt) + l->width() - l->contentsRect().width() +
                      2 * l->margin() + l->indent() * (l->indent() > 0));
    if (noetig.width() > l->width() || noetig.height() > l->height())
      abgeschnitten << Beschreibung(l) + QStringLiteral(" \"") + l->text().left(40) + QStringLiteral("\" braucht ") +
                           QString::number(noetig.width()) + QLatin1Char('x') + QString::number(noetig.height()) +
                           QStringLiteral(", hat ") + QString::number(l->width()) + QLatin1Char('x') +
                           QString::number(l->height());
  }
  return abgeschnitten;
}

QStringList Abgeschnittene_Spalten(QWidget& master) {
  QStringList abgeschnitten;
  for (QTreeWidget* liste : master.findChildren<QTreeWidget*>()) {
    if (!liste->isVisible()) continue;
    if (liste->horizontalScrollBar()->maximum() > 0)
      abgeschnitten << liste->objectName() + QStringLiteral(": waagerechter Rollbalken");
    QHeaderView* kopf = liste->header();
    // Item views keep the focus margin plus one pixel free on both sides of a text. With a margin
    // of 2 that is 6, so a text of 95 no longer fits a column of 100.
    const int rand = 2 * (liste->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, liste) + 1);
    for (int spalte = 0; spalte < liste->columnCount(); ++spalte) {
      if (kopf->isSectionHidden(spalte)) continue;
      const int breite = liste->columnWidth(spalte);
      if (kopf->sectionSizeHint(spalte) > breite)
        abgeschnitten << liste->objectName() + QStringLiteral(": Überschrift \"") + liste->headerItem()->text(spalte) +
                             QLatin1Char('"');
      // Only top-level rows are measured; nested items are not visited.
      for (int zeile = 0; zeile < std::min(liste->topLevelItemCount(), 50); ++zeile) {
        const QString text = liste->topLevelItem(zeile)->text(spalte);
        if (liste->fontMetrics().horizontalAdvance(text) + rand > breite)
          abgeschnitten << liste->objectName() + QStringLiteral(": \"") + text + QLatin1Char('"');
      }
    }
  }
  // For tables the headings and the scroll bar are checked, not the cells.
  for (QTableView* tabelle : master.findChildren<QTableView*>()) {
    if (!tabelle->isVisible()) continue;
    if (tabelle->horizontalScrollBar()->maximum() > 0)
      abgeschnitten << tabelle->objectName() + QStringLiteral(": waagerechter Rollbalken");
    QHeaderView* kopf = tabelle->horizontalHeader();
    for (int spalte = 0; spalte < kopf->count(); ++spalte)
      if (!kopf->isSectionHidden(spalte) && kopf->sectionSizeHint(spalte) > kopf->sectionSize(spalte))
        abgeschnitten << tabelle->objectName() + QStringLiteral(": Überschrift \"") +
                             tabelle->model()->headerData(spalte, Qt::Horizontal).toString() + QLatin1Char('"');
  }
  return abgeschnitten;
}
