#pragma once
// The current implementations of all platform seams. The program installs
// the GUI ones at start; tests install scripted ones.
class Uhr;
class Zufall;
class Dialoge;
class Programmende;
class Webbrowser;
class Soundspieler;
class Prozessliste;
class Uebersetzer;
class Http_Client;
struct Installationseinstellungen;

struct Plattform {
  Uhr* uhr;
  Zufall* zufall;
  Dialoge* dialoge;
  Programmende* ende;
  Webbrowser* browser;
  Soundspieler* sound;
  const Installationseinstellungen* installation;
  const Prozessliste* prozesse;
  Uebersetzer* uebersetzer;
  Http_Client* http;  // none before the GUI makes its one client
};

Plattform& plattform();
