#include "payroll/entry/olmimport.h"

#include <cstdio>

#include "payrollcore/computation/import.h"
#include "payrollcore/computation/month.h"
#include "payroll/tabla.h"
#include "platform/swap/swap.h"
#include "platform/table/fields.h"
#include "platform/years/evtabla.h"
#include "shell/helpers.h"

namespace vexo::payroll::entry {

namespace {

using shell::text::trim;

// One kind of the download: its name, the table, the message window's topics.
struct Fajta {
    const char* tipus;
    const char* tema;
    const char* tema_csv;
};
constexpr Fajta kFajtak[] = {{"zorv", "Összesített adatok letöltése", "Összesített adatok betöltése"},
                             {"ber", "Bér adatok letöltése", "Bér adatok betöltése"}};

}  // namespace

std::optional<std::string> azonosito_lista(const std::vector<std::string>& torzsszamok, std::string* hibas) {
    std::string s;
    for (const std::string& t : torzsszamok) {
        const std::string n = trim(t);
        if (n.find(',') != std::string::npos) {
            if (hibas) *hibas = n;
            return std::nullopt;
        }
        if (!s.empty()) s += ",";
        s += n;
    }
    return s;
}

std::string utfriss_szoveg(const DateTime& t) { return t.to_string(); }

std::string utolso_import(const std::string& utfriss, int uthonap) {
    const std::string t = trim(utfriss);
    if (t.empty()) return {};
    return t + " (" + shell::honap(uthonap) + ")";
}

Status olmconf_rekord(table::Cursor& olmconf) {
    VEXO_TRY(olmconf.go_top());
    if (!olmconf.eof()) return {};
    VEXO_TRY(olmconf.lock_append());
    // Looked at again under the lock: another user may have appended it meanwhile.
    Status st = olmconf.go_top();
    if (st.ok() && olmconf.eof()) st = olmconf.append_blank();
    olmconf.unlock_append();
    VEXO_TRY(st);
    return olmconf.go_top();
}

std::string olm_ellenoriz(table::Cursor& t, std::string_view tipus, int ev, int honap,
                          const std::set<std::string, std::less<>>& kiesokodok) {
    const std::string tabla = std::string("olm") + std::string(tipus);
    char mm[4];
    std::snprintf(mm, sizeof mm, "%02d", honap);
    const int days = Date::days_in_month(ev > 0 ? ev : 2000, honap);
    const std::string evjegyek = years::szoveg(ev);  // as the downloaded period begins
    int sor = 0;
    if (auto st = t.go_top(); !st.ok()) return st.error().message;
    while (!t.eof()) {
        ++sor;
        const Record r = t.record();
        const std::string torzsszam = text_of(r, "torzsszam");
        auto hiba = [&](const std::string& mi) {
            return "A(z) " + tabla + " tábla " + std::to_string(sor) + ". sora (törzsszám: " + trim(torzsszam) +
                   ") hibás: " + mi + " Az importálás nem történt meg.";
        };
        if (trim(torzsszam).empty()) return hiba("a törzsszám mező üres.");
        if (tipus == "zorv") {
            DailyCodes d;
            d.torzsszam = torzsszam;
            d.idoszak = text_of(r, "idoszak");
            if (d.idoszak.size() < 7 || d.idoszak.substr(0, 4) != evjegyek || d.idoszak.substr(5, 2) != mm)
                return hiba("az idoszak mező (" + trim(d.idoszak) + ") nem a kért hónap.");
            for (int day = 1; day <= 31; ++day) {
                char name[8];
                std::snprintf(name, sizeof name, "nap%02d", day);
                d.nap[size_t(day - 1)] = text_of(r, name);
            }
            if (std::string m = check_daily_codes(d, days, kiesokodok); !m.empty()) return hiba(m);
        } else {
            ImportHours h;
            for (const HourField& f : hour_fields()) {
                auto v = r.get(f.name);
                if (!v) return hiba(v.error().message + ".");
                if (!v->is_numeric() || !v->as_decimal().is_valid()) return hiba("a(z) " + std::string(f.name) + " mezője nem szám.");
                h.*f.value = v->as_decimal();
            }
            if (std::string m = check_hours(h, torzsszam, days); !m.empty()) return hiba(m);
        }
        if (auto st = t.skip(); !st.ok()) return st.error().message;
    }
    return {};
}

bool olm_import(bool csv, table::Cursor& olmconf, const std::vector<std::string>& torzsszamok, OlmImportKornyezet& env) {
    auto baj = [&](const std::string& text) {
        env.prompter.message(shell::Ikon::Hiba, shell::kCimHiba, text);
        return false;
    };
    if (csv && !env.parbeszed(true)) return false;
    std::string hibas;
    auto lista = azonosito_lista(torzsszamok, &hibas);
    if (!lista)
        return baj("A(z) \"" + hibas +
                   "\" törzsszám vesszőt tartalmaz, ezért nem küldhető el. Javítsa az alkalmazott törzsszámát!");
    if (!csv && !env.parbeszed(false)) return false;
    (void)olmconf.go_top();
    if (olmconf.eof()) return baj("Hiányzik az importálás beállítása (olmconf).");
    const Record conf = olmconf.record();
    const int ho = int_of(conf, "uthonap");
    const int year = env.ev;
    if (ho < 1 || ho > 12 || year <= 0) return baj("Az importálás hónapja hibás.");
    std::string jelszo;
    if (!csv) {
        auto j = env.jelszo ? env.jelszo() : Result<std::string>(std::string());
        if (!j.ok()) return baj(j.error().message);
        jelszo = *j;
    }
    const std::string felh = table::trimmed_of(conf, "felhaszn");
    const std::string adoszam = table::trimmed_of(conf, "adoszam");
    const std::string konyvtar = table::trimmed_of(conf, "konyvtar");

    auto swap = swap::FileSwap::begin(env.mappa);
    if (!swap.ok()) return baj("Az importálás nem indítható: " + swap.error().message);
    for (const Fajta& f : kFajtak) {
        const std::string tabla = std::string("olm") + f.tipus;
        auto target = (env.mappa / env.ktar / (tabla + ".dbf")).string();
        auto staged = swap->staged(target);
        if (!staged.ok()) return baj(staged.error().message);
        online::Olm2dbfArgs a;
        a.client_token = env.client_token;
        a.torzsszamok = *lista;
        a.datum_tol = *Date::from_ymd(year, ho, 1);
        a.datum_ig = *Date::from_ymd(year, ho, Date::days_in_month(year, ho));
        a.tipus = f.tipus;
        a.felhasznalo = felh;
        a.jelszo = jelszo;
        a.adoszam = adoszam;
        a.fejlec = std::string_view(f.tipus) == "ber";
        a.tabla = tabla;
        a.mutat = true;
        a.ment = false;  // no trace of the request or the answer
        if (csv) {
            a.utf8 = true;
            a.csv = online::olm_csv_fajl(konyvtar, f.tipus, years::szoveg(env.ev), ho, adoszam);
        }
        if (env.uzenet) env.uzenet(csv ? "Adatok feldolgozása" : "Adatok letöltése", csv ? f.tema_csv : f.tema);
        const bool ok = env.letolt(a, std::filesystem::path(*staged).parent_path());
        if (env.uzenet) env.uzenet("", "");
        if (!ok) return false;  // the routine has told what went wrong; nothing replaced
        {
            auto t = table::Cursor::open(*staged, table::OpenMode::ReadOnly);
            if (!t.ok()) return baj(t.error().message);
            if (std::string m = olm_ellenoriz(*t, f.tipus, env.ev, ho, env.kiesokodok); !m.empty()) return baj(m);
        }
        if (auto st = swap->put_table(target); !st.ok()) return baj(st.error().message);
    }
    if (auto st = swap->commit(); !st.ok())
        return baj(std::string(swap->committed() ? "Az importált adatok a helyükre kerültek, de a lemez nem igazolta: "
                                                 : "Az importált adatok nem kerültek a helyükre, semmi sem változott: ") +
                   st.error().message);
    if (auto st = olmconf.replace({{"utfriss", Value(utfriss_szoveg(env.most))}}); !st.ok())
        return baj("Az adatok importálása megtörtént, de az importálás ideje nem menthető: " + st.error().message);
    return true;
}

}  // namespace vexo::payroll::entry
