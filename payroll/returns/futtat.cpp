/*
 * Runs the KIVA and the 1212 return from the summary's rows to an import file on disk. Both
 * exports go the same way: they settle the client and the display options, ask for the period,
 * then for the path, build the whole file in memory and hand it to `ment_es_atad`, which writes it
 * and asks about loading it. No file is written before that last step, so leaving earlier leaves
 * nothing behind. Failures up to the write go through `hiba`, shown and returned; a cancel returns
 * `megse()` without an error box.
 */
#include "payroll/returns/futtat.h"

#include "payroll/returns/bevallas.h"
#include "platform/table/cursor.h"
#include "platform/years/evtabla.h"
#include "shell/abevexport.h"
#include "shell/fields.h"
#include "shell/helpers.h"
#include "shell/impfajl.h"
#include "shell/nyexport.h"

namespace vexo::payroll::returns {

namespace {

using shell::Ikon;
using shell::text::trim;

constexpr const char* kFigyelem = "FIGYELEM!";

Status hiba(const Kornyezet& k, const Error& e) {
    k.p.message(Ikon::Hiba, shell::kCimHiba, e.message);
    return e;
}

Status megse() { return Error(ErrorKind::Cancelled, ""); }

// The name offered for the file: the client's identifier, the form's code and today's date.
std::string ajanlat(std::string_view azon, std::string_view kod, Date ma) {
    // `impfajlnev` joins the parts and adds ".imp"; the last four characters go because the file
    // dialog gets the extension separately: ABCD, 20KIVA and 5 November 2020 give
    // ABCD_20KIVA_20201105.
    std::string n = shell::impfajlnev({azon, kod, ma.dtos()}, "imp");
    n.resize(n.size() - 4);
    return n;
}

// Writes the file and offers to load it into ÁNYK.
Status ment_es_atad(const Kornyezet& k, const shell::ImpFajl& f, const std::string& path, const std::string& kerdes,
                    const std::function<void()>& utana) {
    if (auto st = f.ment(path); !st.ok()) return hiba(k, st.error());
    // An empty `utana` is skipped. It runs only once the file is on disk, and before the question,
    // so the user reads the notice before deciding on the import.
    if (utana) utana();
    // A no ends in success; after a yes the result is `abevexport`'s, so the export can fail here
    // with the file already written.
    if (k.p.question(Ikon::Kerdes, "Importálás az ÁNYK-ba",
                     kerdes + " Kívánja az elkészült importfájlt automatikusan betölteni az ÁNYK programba?\n\n", true))
        return shell::abevexport(trim(path), false, true, shell::abevbeallitas(k.adatmappa), k.p);
    return {};
}

// The client identifier `conf` of the data folder keeps ("" when it keeps none).
std::string conf_aktazon(const Kornyezet& k) {
    auto c = table::Cursor::open((k.adatmappa / "conf.dbf").string(), table::OpenMode::ReadOnly);
    if (c && c->go_top().ok() && !c->eof()) return trim(shell::field_text(*c, "aktazon"));
    return {};
}

// The current client: the global identifier when it holds text, else `conf`'s.
Result<Ugyfel> aktualis_ugyfel(const Kornyezet& k, std::string& azon) {
    azon = trim(k.g.current_client(conf_aktazon(k)));
    if (azon.empty()) return Error(ErrorKind::Invalid, shell::kNincsUgyfel);
    return ugyfel(k.adatmappa, azon);
}

}  // namespace

Status kiva_export(Osszesito o, const Kornyezet& k) {
    const std::string& kev = k.g.kev;  // the file's and the message's year
    const years::Ev* sor = years::ev(k.g.ev);
    // Null both for a year not in the year table and for one without a KIVA form, so one check
    // covers the two.
    const KivaEv* kiva_ev = sor ? kiva_eve(sor->ev) : nullptr;
    if (!kiva_ev) return hiba(k, Error(ErrorKind::Invalid, "A(z) " + kev + ". év könyveiben nincs KIVA bevallás."));
    const int ev = kiva_ev->ev;
    const std::string kod = kev.substr(2) + "KIVA";

    k.p.message(Ikon::Figyelmeztetes, kFigyelem,
                "A nyomtatványba a táblázatban látható adatok kerülnek feladásra! Amennyiben szűkítette a listát, csak "
                "az ennek megfelelő adatok kerülnek át!");
    if (!kiva_ev->honapok_ezerre) {
        if (o.opciok.fizetendo) {
            k.p.message(Ikon::Figyelmeztetes, kFigyelem,
                        "Exportálás előtt vegye ki a pipát a 'Csak a fizetendő összesen sorok megjelenítése' opcióból!");
            return megse();
        }
    } else if (o.opciok.fizetendo || !o.opciok.negyedeves_havi || !o.opciok.ezerre) {
        // The months unmerged and rounded to thousands with carry, as the form wants them.
        o.opciok.fizetendo = false;
        o.opciok.negyedeves_havi = true;
        o.opciok.ezerre = true;
        // `opciok` and `sorok` are references: the summary keeps the changed options, and `kiva`
        // below reads the rebuilt rows.
        if (auto st = o.epit(); !st.ok()) return hiba(k, st.error());
    }
    std::string azon;
    auto u = aktualis_ugyfel(k, azon);
    if (!u) return hiba(k, u.error());

    int honapatad = 1;
    const int idoszak = k.idoszak(honapatad);
    if (idoszak < 1 || idoszak > kEgeszEv) return megse();
    auto path = k.fajl.save("File neve:", ajanlat(azon, kod, k.ma), "imp");
    if (!path || trim(*path).empty()) return megse();

    auto f = kiva({ev, idoszak, k.g.koronakedv, k.g.koronakedv2}, *u, o.sorok);
    if (!f) return hiba(k, f.error());
    return ment_es_atad(k, *f, *path, "Az exportálás megtörtént!", {});
}

Status szakkepzes_export(Osszesito o, const Kornyezet& k) {
    std::string azon;
    auto u = aktualis_ugyfel(k, azon);
    if (!u) return hiba(k, u.error());
    if (u->evas) {
        k.p.message(Ikon::Figyelmeztetes, "EVÁS Vállalkozás!",
                    "EVA alany vállalkozásnak a 43-as bevalláson kell a szakképzési hozzájárulást bevallani!");
        return megse();
    }
    if (o.opciok.fizetendo) {
        o.opciok.fizetendo = false;
        if (auto st = o.epit(); !st.ok()) return hiba(k, st.error());
    }
    // Up to the 13th the proposal is the month before: 13 March 2012 gives 29 February, so 2, and
    // 10 January 2013 gives 12. From the 14th it is the current month.
    int honapatad = k.ma.add_days(-13).month();
    const int honap = k.idoszak(honapatad);
    if (honap < 1 || honap > 12) return megse();
    // `conf`'s identifier comes first in the name; the client in force steps in when it is blank,
    // or the name would start with an underscore.
    auto path = k.fajl.save("File neve:", ajanlat(conf_aktazon(k).empty() ? azon : conf_aktazon(k), "1212", k.ma), "imp");
    if (!path || trim(*path).empty()) return megse();

    auto f = szakkepzes(k.g.ev, honap, *u, o.sorok);
    if (!f) return hiba(k, f.error());
    std::function<void()> december;
    // `december` keeps `k` by reference, which holds because `ment_es_atad` calls it before this
    // function returns.
    if (honap == 12)
        december = [&k] {
            k.p.message(Ikon::Informacio, kFigyelem,
                        "FIGYELEM! A decemberi bevallás ELSZÁMOLÓ bevallás!\n\nA program a teljes évet adja át "
                        "bevallási időszakként, és a 1212-01 oldal fejlécében az 'Előleg bevallás' helyett az "
                        "'Elszámolás'-t jelöli be, a 01 sorba a decemberi járulékot exportálja, a 05, 11-es sorokba "
                        "az éves összeget! Kérjük, minden esetben ellenőrizze az átadott adatokat, és szükség esetén "
                        "módosítsa a kitöltési útmutatónak megfelelően!\n\nAz éves elszámoló bevallás benyújtásának "
                        "határideje: 2013. február 25.");
        };
    return ment_es_atad(k, *f, *path, "Az exportálás a megadott fájlba megtörtént!", december);
}

}  // namespace vexo::payroll::returns
