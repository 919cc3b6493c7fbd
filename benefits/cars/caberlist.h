#pragma once
// The car months of one month of the year, one line per car (`caberlist10` from 2010, `caberlist`
// before): the print ticks, the list's remark, the print, the spreadsheet export and the line's
// computation to view.
//
// Opening ticks every month record of the year. The ticks are written straight into the shared
// month table, each record only where it changes and under its lock for the moment of the write
// (payroll/lists/pipak.h); a record another user holds keeps its stored tick, the list counts the
// choice made here and says so once. The remark is the configuration record's `cabermegj`, one
// for every client. The window is caberlist_view.h.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "benefits/cars/caberb.h"
#include "payroll/lists/pipak.h"
#include "platform/core/result.h"
#include "platform/table/cursor.h"
#include "shell/globals.h"
#include "shell/listak.h"
#include "shell/prompter.h"

namespace vexo::benefits::cars {

class Caberlist {
public:
    struct Sor {
        uint32_t recno = 0;
        std::string rendszam;  // trimmed
        std::string jarmu;     // "ABC123 - Opel Astra"; the registration number alone without a car
        CaHonap h;
        bool nyomtat = true;
    };
    // A grid column: its header and the month field it shows.
    struct Oszlop {
        const char* fejlec;
        const char* mezo;
    };
    using Nyomtato = std::function<Status(const std::string& layout, table::Cursor& rows, const shell::ListVariables& v,
                                          const shell::Aliases& a)>;

    // Opens the year's month table, the register, the client and the configuration record, ticks
    // every month record and shows January.
    static Result<std::unique_ptr<Caberlist>> nyit(const shell::Globals& g, shell::Prompter& p);

    int ev() const { return ev_; }
    // The list of 2010 on (`caberlist10`), else the older one (`caberlist`).
    bool uj() const { return ca_urlapok(ev_).uj; }
    const std::vector<Oszlop>& oszlopok() const;
    // The report: "caberlist10" from 2010, "caberlist9" for 2009, "caberlist" before.
    std::string nyomtatvany() const;
    const char* nyomtatas_felirat() const { return uj() ? "Nyomtatás" : "Bérlista nyomtatás"; }

    int honap() const { return honap_; }
    Status honap_be(int honap);
    const std::vector<Sor>& sorok() const { return sorok_; }
    void pipa(size_t i, bool be);
    // "Kijelöl" and "Töröl": the month's lines only.
    void mind(bool be);

    std::string megjegyzes() const;
    // Written only where it changed.
    Status megjegyzes_be(const std::string& szoveg);

    // Prints the month's ticked lines, the remark where `megjegyzessel`; the period is the
    // month's name.
    Status nyomtat(bool megjegyzessel, const std::string& datum, const Nyomtato& nyomtato);
    // Every record of the month, ticked or not, with every field of the month table.
    Result<table::Cursor> export_tabla() const;

    // "Részletek": the line's car and month to view (mode 3) in the computation of its period;
    // with no line, the month without a car.
    CaberbArg reszletek(int sor, const std::filesystem::path& adat) const;

private:
    Caberlist(shell::Prompter& p) : p_(p) {}

    shell::Prompter& p_;
    std::filesystem::path konyvek_;
    int ev_ = 0;
    int honap_ = 1;
    std::optional<table::Cursor> caber_, catorzs_, vallalk_, conf_;
    std::optional<payroll::lists::Pipak> pipak_;
    int f_ho_ = -1, f_rsz_ = -1, f_nyomtat_ = -1;
    std::vector<Sor> sorok_;
};

}  // namespace vexo::benefits::cars
