#pragma once
#include <QString>
#include <QTemporaryDir>

// A tmpfs of the given size (as mount's "size=" takes it), mounted on a
// fresh folder that is the working directory while the object lives. Only
// root may mount: the test skips when eingehaengt() is false and names
// grund().
class Kleines_Dateisystem {
public:
  explicit Kleines_Dateisystem(const char* groesse = "64k");
  ~Kleines_Dateisystem();
  bool eingehaengt() const { return eingehaengt_; }
  const QString& grund() const { return grund_; }
  QString pfad(const QString& name = {}) const;
  // Writes a filler file until the file system takes no byte more.
  void Fuellen();
  // Gives that many bytes of the filler back (whole pages of the tmpfs).
  void Freigeben(qint64 bytes);

private:
  QTemporaryDir ordner_;
  QString vorher_;
  bool eingehaengt_ = false;
  QString grund_;
};
