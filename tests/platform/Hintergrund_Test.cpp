#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <QThread>
#include <QThreadPool>
#include <atomic>
#include <memory>
#include <stdexcept>

#include "platform/Hintergrund.h"
#include "support/Log_Mitschnitt.h"

namespace {

TEST(Im_Hintergrund, RechnetAufEinemArbeiterUndLiefertAufDemGuiFaden) {
  QObject kontext;
  QThread* gui = QThread::currentThread();
  QThread* arbeiter = nullptr;
  QThread* empfang = nullptr;
  std::unique_ptr<int> ergebnis;
  Im_Hintergrund(
      &kontext,
      [&arbeiter] {
        arbeiter = QThread::currentThread();
        return std::make_unique<int>(42);  // results may be move-only
      },
      [&](std::unique_ptr<int> wert) {
        empfang = QThread::currentThread();
        ergebnis = std::move(wert);
      });
  ASSERT_TRUE(QTest::qWaitFor([&] { return ergebnis != nullptr; }, 5000));
  EXPECT_EQ(*ergebnis, 42);
  EXPECT_NE(arbeiter, gui);
  EXPECT_EQ(empfang, gui);
}

TEST(Im_Hintergrund, EinVergangenerKontextVerwirftDasErgebnis) {
  bool geliefert = false;
  bool gerechnet = false;
  {
    QObject kontext;
    Im_Hintergrund(
        &kontext,
        [&gerechnet] {
          QThread::msleep(50);
          gerechnet = true;
        },
        [&geliefert] { geliefert = true; });
  }
  ASSERT_TRUE(QTest::qWaitFor([&] { return gerechnet; }, 5000));
  QTest::qWait(100);  // the delivery would have been queued by now
  EXPECT_FALSE(geliefert);
}

TEST(Im_Hintergrund, EineAusnahmeWirdProtokolliertUndLiefertNichts) {
  Log_Mitschnitt log;
  QObject kontext;
  bool geliefert = false;
  Im_Hintergrund(
      &kontext, []() -> int { throw std::runtime_error("Datei weg"); }, [&geliefert](int) { geliefert = true; });
  ASSERT_TRUE(QTest::qWaitFor([&] { return !log.Zeilen().isEmpty(); }, 5000));
  QTest::qWait(50);
  EXPECT_EQ(log.Zeilen(), QStringList{QStringLiteral("Hintergrundarbeit gescheitert: Datei weg")});
  EXPECT_FALSE(geliefert);
}

TEST(Hintergrundjob, ParalleleTeileWerdenZusammengefuehrt) {
  // More jobs than workers: waiting runs a job that no worker has taken
  // yet, so the join never depends on a free worker.
  std::vector<Hintergrundjob<int>> jobs;
  for (int i = 0; i < 12; ++i) jobs.emplace_back([i] { return i * i; });
  int summe = 0;
  for (auto& job : jobs) summe += job.Abwarten();
  EXPECT_EQ(summe, 506);
}

TEST(Hintergrundjob, EineAusnahmeKommtBeimAbwartenAn) {
  Hintergrundjob job([]() -> int { throw std::runtime_error("kaputt"); });
  EXPECT_THROW(job.Abwarten(), std::runtime_error);
}

TEST(Hintergrundjob, UebernehmenRechnetHierWennKeinArbeiterFreiIst) {
  std::atomic<bool> frei{false};
  std::atomic<int> belegt{0};
  const auto sperren = [&] {
    ++belegt;
    while (!frei) QThread::msleep(1);
  };
  // Every worker of the pool waits, so the job stays in its queue.
  std::vector<Hintergrundjob<void>> sperrer;
  sperrer.emplace_back(sperren);
  while (static_cast<int>(sperrer.size()) < QThreadPool::globalInstance()->maxThreadCount())
    sperrer.emplace_back(sperren);
  ASSERT_TRUE(QTest::qWaitFor([&] { return belegt == static_cast<int>(sperrer.size()); }, 5000));
  QThread* rechner = nullptr;
  Hintergrundjob job([&rechner] { rechner = QThread::currentThread(); });
  job.Uebernehmen();
  EXPECT_EQ(rechner, QThread::currentThread());
  frei = true;
  for (auto& s : sperrer) s.Abwarten();
}

TEST(Hintergrundjob, UebernehmenWartetNichtAufEinenArbeiter) {
  std::atomic<bool> begonnen{false};
  std::atomic<bool> frei{false};
  Hintergrundjob job([&] {
    begonnen = true;
    // Gives up after a while, so that a waiting Uebernehmen fails instead of hanging.
    for (int i = 0; i < 2000 && !frei; ++i) QThread::msleep(1);
    return frei.load();
  });
  ASSERT_TRUE(QTest::qWaitFor([&] { return begonnen.load(); }, 5000));
  job.Uebernehmen();
  frei = true;
  EXPECT_TRUE(job.Abwarten());
}

TEST(Hintergrundjob, DerAbbauWartetAufDenLaufendenJob) {
  auto fertig = std::make_shared<std::atomic<bool>>(false);
  {
    Hintergrundjob job([fertig] {
      QThread::msleep(50);
      fertig->store(true);
    });
  }
  EXPECT_TRUE(fertig->load());
}

}  // namespace
