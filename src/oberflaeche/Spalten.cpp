/*
 * Fits the column widths of a list to its viewport and does so again whenever the viewport is
 * resized. Each list has one helper object as its child, which holds the widths and dies with the
 * list.
 */
#include "oberflaeche/Spalten.h"

#include <QEvent>
#include <QTreeWidget>
#include <algorithm>

namespace {

class Spalteneinpassung : public QObject {
public:
  explicit Spalteneinpassung(QTreeWidget* liste) : QObject(liste), liste_(liste) {
    setObjectName(QStringLiteral("Spalteneinpassung"));
    liste->viewport()->installEventFilter(this);
  }
  void setzen(std::vector<int> voll, std::vector<int> noetig, std::vector<int> nachgebend) {
    voll_ = std::move(voll);
    noetig_ = std::move(noetig);
    nachgebend_ = std::move(nachgebend);
    einpassen();
  }

protected:
  bool eventFilter(QObject*, QEvent* ereignis) override {
    if (ereignis->type() == QEvent::Resize) einpassen();
    // The event is only observed; returning true would keep it from the viewport.
    return false;
  }

private:
  // Starts from the full widths each time, so columns grow back when the list widens. Example:
  // full 200, 150, 100 in a viewport of 400 is 50 too much; column 1 with a need of 120 gives 30,
  // and the next one named gives the other 20.
  void einpassen() {
    std::vector<int> breiten = voll_;
    int zuviel = -liste_->viewport()->width();
    for (int breite : breiten) zuviel += breite;
    for (int spalte : nachgebend_) {
      const auto i = static_cast<std::size_t>(spalte);
      // A negative column becomes a huge index in the cast and is skipped here too.
      if (i >= breiten.size() || i >= noetig_.size()) continue;
      // The inner max keeps the upper bound from falling below 0 when noetig exceeds the full
      // width, as std::clamp would then be undefined.
      const int kuerzer = std::clamp(zuviel, 0, std::max(0, breiten[i] - noetig_[i]));
      breiten[i] -= kuerzer;
      zuviel -= kuerzer;
    }
    for (std::size_t i = 0; i < breiten.size(); ++i) liste_->setColumnWidth(static_cast<int>(i), breiten[i]);
  }
  QTreeWidget* liste_;
  std::vector<int> voll_, noetig_, nachgebend_;
};

}  // namespace

void Spalten_Einpassen(QTreeWidget* liste, std::vector<int> voll, std::vector<int> noetig,
                       std::vector<int> nachgebend) {
  // Found by object name: without Q_OBJECT, the type alone does not tell the helper from other
  // QObject children.
  auto* einpassung =
      liste->findChild<Spalteneinpassung*>(QStringLiteral("Spalteneinpassung"), Qt::FindDirectChildrenOnly);
  if (!einpassung) einpassung = new Spalteneinpassung(liste);
  einpassung->setzen(std::move(voll), std::move(noetig), std::move(nachgebend));
}
