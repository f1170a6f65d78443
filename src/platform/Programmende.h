#pragma once
#include <functional>

// Library code never calls exit(); it asks for the end of the program here.
// Code that asks must return to its caller right after the call.
class Programmende {
public:
  virtual ~Programmende() = default;
  // Runs the shutdown sequence (settings, configuration file, diary), then ends.
  virtual void geordnet(int code = 0) = 0;
  // Ends without saving anything.
  virtual void sofort(int code) = 0;
  virtual bool angefordert() const = 0;
  virtual int code() const = 0;
};

// Production: the shell registers its shutdown sequence; the event loop ends.
class Standard_Programmende : public Programmende {
public:
  void Herunterfahren_Setzen(std::function<void()> herunterfahren) { herunterfahren_ = std::move(herunterfahren); }
  void geordnet(int code = 0) override;
  void sofort(int code) override;
  bool angefordert() const override { return angefordert_; }
  int code() const override { return code_; }

private:
  void beenden(int code);
  std::function<void()> herunterfahren_;
  bool angefordert_ = false;
  int code_ = 0;
};
