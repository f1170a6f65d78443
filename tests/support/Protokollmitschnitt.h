/*
 * Swaps spdlog's default logger for one that writes into a ring buffer, and restores the earlier
 * one on destruction, so nested objects must end in reverse order.
 */
#pragma once
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <QString>
#include <QStringList>
#include <memory>

// Catches the log lines written while it lives (the last 16).
class Protokollmitschnitt {
public:
  Protokollmitschnitt() : vorher_(spdlog::default_logger()) {
    auto logger = std::make_shared<spdlog::logger>("mitschnitt", senke_);
    logger->set_pattern("%v");
    // At spdlog's default level, info, debug and trace messages would be dropped.
    logger->set_level(spdlog::level::trace);
    spdlog::set_default_logger(logger);
  }
  ~Protokollmitschnitt() { spdlog::set_default_logger(vorher_); }
  Protokollmitschnitt(const Protokollmitschnitt&) = delete;
  Protokollmitschnitt& operator=(const Protokollmitschnitt&) = delete;

  QStringList zeilen() const {
    QStringList zeilen;
    // The formatted text ends in a line break; trimming removes it, along with blanks at either
    // end of the message.
    for (const std::string& zeile : senke_->last_formatted()) zeilen << QString::fromStdString(zeile).trimmed();
    return zeilen;
  }

private:
  std::shared_ptr<spdlog::logger> vorher_;
  std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> senke_ = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(16);
};
