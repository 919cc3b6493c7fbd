#pragma once
// The monthly START-programme returns K81 of 2005 (`2005k81`) and 2006 (`2006k81`): a month's
// payroll records that carry START contributions, each ticked (the form's own ticks, kept while
// it is open: the payroll's shared print tick is left alone), the employer's data, and the import
// file of the ticked ones, one sheet each, in code page 1250.
//
// The rules are pure: the insured days of the month (a whole month counts 30), the flat-rate
// health contribution without the relief (2006: by the weekly hours, 20 to 40), the period
// concerned (an empty end of the relief's second year is the month's last day), and the sheet's
// lines by the year's codes.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "payrollcore/loader/loader.h"
#include "platform/core/date.h"
#include "platform/core/decimal.h"
#include "platform/core/result.h"
#include "shell/filedialog.h"
#include "shell/formregistry.h"
#include "shell/globals.h"
#include "shell/impfajl.h"
#include "shell/prompter.h"
#include "taxforms/olvaso.h"

namespace vexo::taxforms {

struct K81Ev {
    int ev = 2005;
    std::string nev;  // "2005k81"
    std::string kod;  // "2005K81"
    int lapsorok = 25;
    // The first form, 2005K81: its own field codes, the signature's place and date, and the EHO
    // on the days alone (code 1581).
    bool elso_valtozat = false;
};
const K81Ev* k81_ev(int ev);

// The month's name with a capital, as the month lists and file names of these returns show it:
// "Március".
std::string honapnev(int ho);

// The insured days of a month: the days 1 to the month's last whose code is none of blank, "N"
// and "T"; every day counting gives 30.
int k81_napok(int ev, int ho, std::string_view jelenlet);
// The health contribution without the relief and its code.
struct K81Eho {
    Decimal osszeg;
    std::string kod;
};
K81Eho k81_eho(int ev, int napok, const Decimal& ehonap, const Decimal& hetiora);
// From the later of the month's first day and the relief's start, to the earlier of the month's
// last day and the end of its second year (empty: the month's last day).
std::pair<Date, Date> k81_idoszak(int ev, int ho, const Date& startkez, const Date& start2kat);
// The client's tax number as the return takes it: characters 1-8, 10 and 12-13.
std::string k81_adoszam(std::string_view adoszam);
inline constexpr const char* kK81JellegHiba = "A mező értéke csak E, H és P lehet (Eredeti, Helyesbítő, Pót)!";

// A month's payroll records of a company-year folder (`ber.dbf`, the fields asked for) with the
// register's row of each (`alkalm.dbf` joined by `sorsz`: the personal data, and the further
// fields asked for); the K81 and 06T1031 returns read them so. A missing or damaged table is an
// error naming it.
struct HaviBerek {
    Rekordok ber, alkalm;
    std::vector<payroll::Person> szemely;  // the personal data of each row of `alkalm`
    std::map<int64_t, size_t> dolgozo;     // sorsz -> row of `alkalm`
    // The register's row of payroll record i, if the employee is there.
    std::optional<size_t> dolgozoja(size_t i) const;
};
Result<HaviBerek> havi_berek(const std::filesystem::path& ktar, int ho, std::vector<std::string> ber_mezok,
                             std::vector<std::string> alkalm_mezok);

struct K81Munkaltato {
    std::string adoszam, jelleg = "E", nev, irsz, varos, cim, hsz, emelet, tirsz, tvaros, tcim, thsz, temelet;
    Date datum;
};
struct K81Sor {
    int64_t sorsz = 0;
    std::string nev, lanynev, adoazon, jelenlet;
    Date szulido, startkez, start2kat;
    Decimal astart1, astart2, start1, start2, hetiora;
    bool pipa = true;
};

// The import file of the ticked rows of month `ho`.
shell::ImpFajl k81_fajl(const K81Ev& ev, int ho, const K81Munkaltato& m, const std::vector<K81Sor>& sorok,
                        std::string_view ugyfelnev, const Decimal& ehonap);

class K81 {
public:
    // Opens the payroll and the register of `ktar` and the data folder's client and
    // configuration. A missing or damaged table, or a client the client table lacks, is an error
    // naming it.
    static Result<std::unique_ptr<K81>> nyit(const K81Ev& ev, const std::filesystem::path& adatmappa,
                                             const std::filesystem::path& ktar, const shell::Globals& g,
                                             shell::Prompter& prompter);
    const K81Ev& ev() const { return ev_; }
    // A month: its START records, every one ticked.
    Status set_honap(int ho);
    int honap() const { return ho_; }
    std::vector<K81Sor>& sorok() { return sorok_; }
    K81Munkaltato& munkaltato() { return m_; }
    // "Exportálás ABEV-be": the file asked, written whole, told. The payroll settings of 2005
    // (berbea05.dbf, `ehonap`) are needed; missing, they are named and nothing is written.
    Status exportal(shell::FileDialog& dialog);

private:
    K81(const K81Ev& ev, shell::Prompter& p) : ev_(ev), p_(p) {}
    const K81Ev& ev_;
    shell::Prompter& p_;
    std::filesystem::path adatmappa_, ktar_;
    int ho_ = 1;
    std::vector<K81Sor> sorok_;
    K81Munkaltato m_;
    std::string aktazon_, ugyfelnev_;
};


}  // namespace vexo::taxforms
