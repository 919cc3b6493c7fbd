// The cover sheets of the yearly data supply and their file check.
#include "taxforms/adatkisero.h"

#include <algorithm>
#include <cerrno>

#include "platform/core/syserror.h"
#include "platform/core/wholefile.h"
#include "platform/swap/swap.h"
#include "shell/ugyfeltabla.h"
#include "shell/helpers.h"
#include "shell/mappazar.h"
#include "shell/sajcontrol.h"
#include "taxforms/igazolas_view.h"
#include "taxforms/olvaso.h"
#include "shell/nyexport.h"

namespace vexo::taxforms {

namespace fs = std::filesystem;

namespace {
// The ordinary files of the folder as they stand.
Status lista(const fs::path& mappa, std::vector<FajlAdat>& v);
}  // namespace

const std::vector<KiseroSor>& kisero_sorok(std::string_view urlap) {
    static const std::vector<KiseroSor> a2004 = {
        {"2004K30", "reck30", "filek30", ".04K30_", 1256},      {"2004K32", "reck32", "filek32", ".04K32_", 111},
        {"2004K32/A", "reck32a", "filek32a", ".04K32XA_", 148}, {"2004K32/B", "reck32b", "filek32b", ".04K32XB_", 148},
        {"2004K32/C", "reck32c", "filek32c", ".04K32XC_", 126}, {"2004K32/D", "reck32d", "filek32d", ".04K32XD_", 94},
    };
    static const std::vector<KiseroSor> a2005 = {
        {"2005K30", "reck30", "filek30", ".05K30_", 1202},      {"2005K32", "reck32", "filek32", ".05K32_", 100},
        {"2005K32/A", "reck32a", "filek32a", ".05K32XA_", 138}, {"2005K32/B", "reck32b", "filek32b", ".05K32XB_", 138},
        {"2005K32/C", "reck32c", "filek32c", ".05K32XC_", 115}, {"2005K32/D", "reck32d", "filek32d", ".05K32XD_", 83},
    };
    static const std::vector<KiseroSor> stv = {
        {"2005K81", "reck81", "filek81", ".05K81_", 220},
        {"2005K78", "reck78", "filek78", ".05K78_", 166},
        {"2005K78-A", "reck78a", "filek78a", ".05K78XA_", 83},
    };
    static const std::vector<KiseroSor> nincs;
    if (urlap == "a2004m") return a2004;
    if (urlap == "a2005m") return a2005;
    if (urlap == "astv2005") return stv;
    return nincs;
}

KiseroEredmeny kisero_ellenoriz(std::string_view urlap, const std::vector<FajlAdat>& fajlok, std::string_view fmadoszam) {
    KiseroEredmeny e;
    const std::vector<KiseroSor>& sorok = kisero_sorok(urlap);
    for (const KiseroSor& s : sorok) {
        e.szamok[s.rekord] = 0;
        e.szamok[s.fajl] = 0;
    }
    const std::string adoszam = std::string(fmadoszam.substr(0, std::min<size_t>(8, fmadoszam.size())));
    for (const FajlAdat& f : fajlok) {
        std::string nagy = f.nev;
        for (char& c : nagy)
            if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
        const KiseroSor* sor = nullptr;
        for (const KiseroSor& s : sorok)
            if (nagy.find(s.jel) != std::string::npos) {
                sor = &s;
                break;
            }
        if (!sor) {
            ++e.idegen;
            continue;
        }
        e.szamok[sor->fajl] += 1;
        // The size in records, rounded half up.
        e.szamok[sor->rekord] += int64_t((f.meret * 2 + uint64_t(sor->hossz)) / (2 * uint64_t(sor->hossz)));
        ++e.talalt;
        if (f.nev.substr(0, std::min<size_t>(8, f.nev.size())) != adoszam || adoszam.size() < 8) ++e.mas_adoszam;
    }
    if (e.idegen > 0)
        e.uzenetek.emplace_back("Idegen fájlok", "A megadott könyvtárban " + std::to_string(e.idegen) + " db NEM a " +
                                                     std::string(urlap == "astv2005" ? "K78-as ill. K81-es"
                                                                                      : "K30-as ill. K32-es") +
                                                     " adatszolgáltatáshoz tartozó fájl van!");
    if (e.mas_adoszam > 0)
        e.uzenetek.emplace_back("Idegen fájlok", "Az adatszolgáltatást tartalmazó fájlok közül " +
                                                     std::to_string(e.mas_adoszam) +
                                                     " db NEM a megadott adószámhoz tartozik!");
    e.uzenetek.emplace_back("Adatszolgáltatás", e.talalt == 0
                                                    ? "A megadott könyvtárban nem találtam adatszolgáltatáshoz tartozó fájlt!"
                                                    : "Az átvizsgálás befejeződött!");
    return e;
}

Result<std::vector<FajlAdat>> mappa_fajljai(const fs::path& mappa) {
    std::vector<FajlAdat> v;
    std::error_code ec;
    if (!fs::is_directory(mappa, ec))
        return os_error(ErrorKind::NotFound, "A(z) " + mappa.string() + " mappa nem olvasható", ec ? ec.value() : ENOENT);
    // Read as the set's writers write it: under the folder's lock, a run killed among its renames
    // finished first (the data supply's journal, the renames of many files put in place
    // together), so that the check counts the earlier set or the new one, never a part of each.
    Status st = shell::mappa_zarva(mappa, [&]() -> Status {
        (void)swap::recover(mappa);
        finish_dead_writers(mappa.string());
        return lista(mappa, v);
    });
    if (!st.ok()) return st.error();
    std::sort(v.begin(), v.end(), [](const FajlAdat& a, const FajlAdat& b) { return a.nev < b.nev; });
    return v;
}

namespace {

Status lista(const fs::path& mappa, std::vector<FajlAdat>& v) {
    std::error_code ec;
    fs::directory_iterator it(mappa, ec);
    if (ec) return os_error(ErrorKind::NotFound, "A(z) " + mappa.string() + " mappa nem olvasható", ec.value());
    for (const fs::directory_entry& e : it) {
        const std::string nev = e.path().filename().string();
        if (nev.empty() || nev[0] == '.') continue;  // hidden
        std::error_code ec2;
        if (!e.is_regular_file(ec2)) continue;
        const auto meret = e.file_size(ec2);
        if (ec2) continue;
        v.push_back({nev, uint64_t(meret)});
    }
    return {};
}

Kepernyo kepernyo(std::string_view nev) {
    Lap l{"", {}, "", "fmadoszam"};
    auto& s = l.sorok;
    s.push_back({t("Adatszolgáltató adóazonosító száma:"), m("fmadoszam")});
    s.push_back({t("Adatszolgáltató neve:"), m("fmnev")});
    s.push_back({t("Adatszolgáltató címe:"), m("fmirsz"), m("fmvaros"), m("fmcim")});
    s.push_back({t("Ügyintéző neve, telefonszáma:"), m("fmugyint")});
    s.push_back({t("Adatszolgáltatást végző adóaz. száma:"), m("fkadoszam")});
    s.push_back({t("Adatszolgáltatást végző neve:"), m("fknev")});
    s.push_back({t("Adatszolgáltatás végző címe:"), m("fkcim")});
    s.push_back({szakasz()});
    if (nev == "astv2005") s.push_back({fejlec("Gépi adathordozón történő adatszolgáltatás esetén:")});
    s.push_back({t(""), t("Rekordszám"), t("File db")});
    for (const KiseroSor& r : kisero_sorok(nev)) s.push_back({t(r.felirat), m(r.rekord), m(r.fajl)});
    if (nev == "astv2005") {
        s.push_back({fejlec("Bizonylaton történő adatszolgáltatás esetén:")});
        s.push_back({t(""), t("Lapok száma"), t("Tételek száma")});
        s.push_back({t("2005K81"), m("reck81b"), m("filek81b")});
    }
    return {{l}};
}

IgazolasLeiras leiras(std::string nev, std::string tipus, std::string felirat, std::string kod, std::string fajlnev) {
    IgazolasLeiras l;
    l.nev = nev;
    l.tipus = std::move(tipus);
    l.felirat = [felirat](const shell::Globals&) { return felirat; };
    l.elrendezes = [nev](const KeziKitoltes&) { return nev; };
    l.kepernyo = kepernyo(nev);
    l.kotes.nullazas = Nullazas::Soha;  // the cover record is not zeroed at binding
    l.kotes.szam_kattintas = true;
    l.abev = IgazolasLeiras::Export{std::move(fajlnev), kod, nev == "astv2005" ? 21 : 25, {}, " - " + kod, false, true};
    return l;
}

const IgazolasLeirasok& mind() {
    static const auto v = [] {
        IgazolasLeirasok m;
        for (auto l : {leiras("a2004m", "A2004M", "A/2004/M Adatkísérő lap", "A/2004/M", "_A2004M"),
                       leiras("a2005m", "A2005M", "A/2005/M Adatkísérő lap", "A/2005/M", "_A2005M"),
                       leiras("astv2005", "ASTV2005", "A/STV/2005 Adatkísérő lap", "A/STV/2005", "_ASTV2005")})
            m.emplace(l.nev, std::move(l));
        return m;
    }();
    return v;
}

}  // namespace

const IgazolasLeiras* kisero_urlap(std::string_view nev) { return leirasa(mind(), nev); }

std::vector<std::string> kisero_nevek() { return {"a2004m", "a2005m", "astv2005"}; }

void register_kisero(shell::FormRegistry& registry) {
    for (const std::string& nev : kisero_nevek())
        registry.add_in_workspace(nev, [nev](shell::Workspace* caller, const std::vector<Value>&) -> Value {
            if (caller) return igazolas_futtat(*kisero_urlap(nev), caller);
            // From the menu: a workspace of its own, the client positioned as the program knows it;
            // a client the table lacks is named and the sheet does not open.
            shell::Workspace sajat(shell::globals());
            if (Status st = shell::ugyfel_tablak(sajat, ".", shell::globals()); !st.ok()) {
                shell::control_prompter().message(shell::Ikon::Hiba, shell::kCimHiba, st.error().message);
                return Value();
            }
            return igazolas_futtat(*kisero_urlap(nev), &sajat);
        });
}

}  // namespace vexo::taxforms
