#pragma once
// The day sheet of one employee's month, `alkmvbev10` (April 2010 to 2014: pay, computed burden,
// hours) and `alkmvbev` (2009 to March 2010: pay and a stamp from the bands), one frame over a rule
// record of each. It works in the hub's workspace: `alkalm` positioned on the employee, `alkmv`
// buffered. The record is locked from its first change until "Mentés" or "Mégsem".

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "benefits/casual/alkmv.h"
#include "shell/lockholder.h"
#include "shell/workspace.h"

namespace vexo::benefits::casual {

struct NapbevSzabaly {
    std::string nev;                     // the form's name
    std::string cim;                     // caption
    std::vector<std::string> oszlopok;   // column headings of a block
    int jov_jegy = 6;                    // digits of the pay box
    bool belyeg_szerkesztheto = false;   // the stamp may be typed over
    bool orak = false;                   // hours and their total
    bool savok = false;                  // the stamp from the bands
    bool berjov = false;                 // the income lines positioned before the declaration
};
const NapbevSzabaly& alkmvbev10_szabaly();
const NapbevSzabaly& alkmvbev_szabaly();

// What the casual-work hub hands the day sheet it opens: the employee and the month. The form
// registry carries it as its values, in the order `ertekek` writes and `ertekekbol` reads; no
// other code reads them by position.
struct NapAtadas {
    int sorsz = 0;  // the employee's number (0: none chosen)
    int ho = 0;     // 1-12

    std::vector<Value> ertekek() const;
    static NapAtadas ertekekbol(const std::vector<Value>& v);
};

class Napbev {
public:
    struct Kornyezet {
        shell::Workspace* ws = nullptr;  // the hub's
        std::filesystem::path adat;      // data folder (rules, bands, lock notes)
        int ev = 0;
        int sorsz = 0, ho = 0;
    };
    static Result<std::unique_ptr<Napbev>> open(const NapbevSzabaly& sz, const Kornyezet& k);

    const NapbevSzabaly& szabaly() const { return sz_; }
    const HoRekord& rekord() const { return r_; }
    const Munkavallalo& munkavallalo() const { return m_; }
    bool uj() const { return uj_; }
    int napok() const { return honaphossz(k_.ev, k_.ho); }
    int ev() const { return k_.ev; }
    int ho() const { return k_.ho; }
    std::string fejlec() const { return m_.nev + "   " + honap_nev(k_.ho); }
    // The missing band table, when the stamp sheet has none (the stamps are then typed by hand).
    const std::optional<std::string>& hiany() const { return hiany_; }

    // A box left with its value. The text is a message to show (empty: accepted); `fokusz`
    // tells the view to keep the focus in the box.
    struct Valasz {
        std::string uzenet, cim;
        bool fokusz = false;
    };
    Valasz jov(int nap, const Decimal& p);
    Valasz ora(int nap, int h);
    Valasz jegy(int nap, const Decimal& v);

    // "Mentés": writes the month back; an error keeps the sheet's entries.
    Status ment();
    // "Mégsem" (and the close box): nothing written, a new record gone.
    void megsem();
    std::string bevallas_gomb() const { return casual::bevallas_gomb(k_.ev); }
    std::string bevallas_urlap() const { return casual::bevallas_urlap(k_.ev); }

private:
    Napbev(const NapbevSzabaly& sz, const Kornyezet& k);
    // The record into the buffer; the first change takes its lock.
    Valasz rogzit();

    const NapbevSzabaly& sz_;
    Kornyezet k_;
    table::Cursor* alkmv_ = nullptr;
    Munkavallalo m_;
    Terhek t_;
    std::vector<Sav> savok_;
    std::optional<std::string> hiany_;
    HoRekord r_;
    bool uj_ = false, zarolva_ = false;
    uint32_t recno_ = 0;
    std::unique_ptr<shell::LockNotes> jegyzet_;
};

}  // namespace vexo::benefits::casual
