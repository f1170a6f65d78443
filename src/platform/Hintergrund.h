#pragma once
// The one way to work in the background. A job runs on a worker of the
// program's thread pool; it gets copies and file paths and opens its own
// connections, never an object that lives on another thread.
#include <QObject>
#include <QPointer>
#include <QString>
#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <type_traits>

namespace hintergrund_intern {
// Starts lauf on a worker; the pool keeps at least four workers, so that a
// job that waits for another one's part is not left without a thread.
void Starten(std::function<void()> lauf);
// Runs aufruf on the GUI thread unless kontext is gone by then.
void Zustellen(QPointer<QObject> kontext, std::function<void()> aufruf);
void Scheitern_Melden(const char* grund);
}  // namespace hintergrund_intern

// Runs arbeit on a worker and hands its result to fertig on the GUI thread.
// When kontext is destroyed before that, the result is dropped. A job reports
// its failures in its result; one that throws is logged and delivers nothing.
template <typename Arbeit, typename Fertig>
void Im_Hintergrund(QObject* kontext, Arbeit arbeit, Fertig fertig) {
  using T = std::invoke_result_t<Arbeit&>;
  auto teile = std::make_shared<std::pair<Arbeit, Fertig>>(std::move(arbeit), std::move(fertig));
  hintergrund_intern::Starten([teile, kontext = QPointer<QObject>(kontext)] {
    try {
      if constexpr (std::is_void_v<T>) {
        teile->first();
        hintergrund_intern::Zustellen(kontext, [teile] { teile->second(); });
      } else {
        auto ergebnis = std::make_shared<T>(teile->first());
        hintergrund_intern::Zustellen(kontext, [teile, ergebnis] { teile->second(std::move(*ergebnis)); });
      }
    } catch (const std::exception& fehler) {
      hintergrund_intern::Scheitern_Melden(fehler.what());
    }
  });
}

// A job whose result a caller waits for (work split over threads and joined).
// Abwarten runs the job on the waiting thread when no worker has taken it
// yet, so waiting never depends on a free worker. Destroying an unfinished
// job waits for it: nothing it uses may go away under it.
template <typename T>
class Hintergrundjob {
public:
  template <typename Arbeit>
  explicit Hintergrundjob(Arbeit arbeit) : zustand_(std::make_shared<Zustand>(std::move(arbeit))) {
    hintergrund_intern::Starten([zustand = zustand_] { zustand->Ausfuehren(); });
  }
  Hintergrundjob(Hintergrundjob&&) noexcept = default;
  Hintergrundjob& operator=(Hintergrundjob&&) = delete;
  ~Hintergrundjob() {
    if (zustand_ && !abgeholt_) {
      zustand_->Ausfuehren();
      zustand_->zukunft.wait();
    }
  }

  // Runs the job here when no worker has taken it yet, else returns at once:
  // for a job that hands out its parts itself, whose taker waits for a part.
  void Uebernehmen() { zustand_->Ausfuehren(); }

  // The job's result; what it threw is thrown here.
  T Abwarten() {
    zustand_->Ausfuehren();
    abgeholt_ = true;
    return zustand_->zukunft.get();
  }

private:
  struct Zustand {
    template <typename Arbeit>
    explicit Zustand(Arbeit arbeit) : aufgabe(std::move(arbeit)), zukunft(aufgabe.get_future()) {}
    void Ausfuehren() {
      if (!genommen.exchange(true)) aufgabe();
    }
    std::atomic<bool> genommen{false};
    std::packaged_task<T()> aufgabe;
    std::future<T> zukunft;
  };
  std::shared_ptr<Zustand> zustand_;
  bool abgeholt_ = false;
};

template <typename Arbeit>
Hintergrundjob(Arbeit) -> Hintergrundjob<std::invoke_result_t<Arbeit&>>;
