#include "payroll/lists/ebedtik.h"
#include "payroll/lists/mezok.h"

#include <filesystem>

#include "payroll/reference/beratlstat.h"
#include "payrollcore/codes/berkodkiv.h"
#include "platform/core/utf8.h"
#include "platform/core/whole.h"
#include "platform/tableexpr/relation.h"
#include "platform/tableexpr/tableexpr.h"
#include "shell/helpers.h"

namespace vexo::payroll::lists {

using shell::text::trim;
using table::Cursor;
using table::OpenMode;

std::vector<table::FieldDef> juttatas_mezok() {
    return {{"nev", 'C', 40}, {"jogcim", 'C', 40}, {"osszeg", 'N', 10, 0}, {"nyomtat", 'L', 1}};
}

Result<std::unique_ptr<Ebedtik>> Ebedtik::nyit(const shell::Globals& g) {
    auto e = std::make_unique<Ebedtik>();
    VEXO_TRY(megnyit(g.ktar + "/" + payroll_table(g.ev) + ".dbf", e->ber_, OpenMode::ReadOnly));
    VEXO_TRY(megnyit(g.ktar + "/alkalm.dbf", e->alkalm_, OpenMode::ReadOnly));
    VEXO_TRY(megnyit(jogcim_tabla(g.ev), e->jogcim_, OpenMode::ReadOnly));
    VEXO_TRY(e->tolt());
    return e;
}

const char* Ebedtik::uzenet(Kod k) {
    switch (k) {
        case Kod::NemHasznalhato: return "Ez a jogcím itt nem használható, válasszon másikat!";
        case Kod::NemLetezo: return "Nem létező kód!!";
        default: return "";
    }
}

Ebedtik::Kod Ebedtik::kod_be(std::string kod0) {
    const std::string kod = trim(kod0);
    if (kod.empty()) {
        kod_.clear();
        kodnev_.clear();
        fejlec_.clear();
        (void)tolt();
        return Kod::Elfogadva;
    }
    const int fk = jogcim_->field_index("jckod");
    auto talalt = jogcim_->locate([&](const table::Record& r) {
        Value v;
        return fk >= 0 && r.get_into(fk, v).ok() && trim(szoveg_of(v)) == kod;
    });
    if (!talalt || !*talalt) {
        kod_.clear();
        kodnev_.clear();
        fejlec_.clear();
        (void)tolt();
        return Kod::NemLetezo;
    }
    const int jc = int(vexo::int_of(szam_of(jogcim_->get("jc").value_or(Value()))));
    if (jc != 4 && jc != 5) {
        // The list and the heading stay as they were.
        kod_.clear();
        kodnev_.clear();
        return Kod::NemHasznalhato;
    }
    kod_ = kod;
    kodnev_ = trim(szoveg_of(jogcim_->get("megnev").value_or(Value())));
    fejlec_ = kodnev_;
    (void)tolt();
    return Kod::Elfogadva;
}

Status Ebedtik::honap_be(int honap) {
    honap_ = honap < 1 || honap > 12 ? 1 : honap;
    return tolt();
}

Status Ebedtik::szuro_be(std::string szuro) {
    szuro_ = std::move(szuro);
    return tolt();
}

Status Ebedtik::tolt() {
    sorok_.clear();
    Cursor& ber = *ber_;
    tableexpr::CursorSource ber_src(ber);
    auto alk = tableexpr::RelationSource::make(*alkalm_, {"sorsz"}, ber_src, {"sorsz"});
    if (!alk) return alk.error();
    const int ftorzs = (*alk)->find("torzsszam").value_or(-1);
    const std::string szuro = trim(szuro_);
    const table::Schema& s = ber.schema();
    auto mezo = [&](const table::Record& r, const std::string& nev) {
        Value v;
        int i = s.find(nev);
        if (i >= 0) (void)r.get_into(i, v);
        return v;
    };
    VEXO_TRY(ber.set_order("nev"));
    VEXO_TRY(ber.go_top());
    while (!ber.eof()) {
        table::Record r = ber.record();
        if (szam_of(mezo(r, "ho")) == Decimal(honap_)) {
            bool kell = true;
            if (!szuro.empty()) {
                Value t;
                if (ftorzs >= 0) VEXO_TRY((*alk)->read(ftorzs, t));
                kell = szoveg_of(t).find(szuro) != std::string::npos;
            }
            const std::string nev = elso(trim(szoveg_of(mezo(r, "nev"))), 40);
            for (const char* elo : {"", "n"})
                for (int i = 1; kell && i <= 3; ++i) {
                    const std::string n = std::to_string(i);
                    const std::string kod = trim(szoveg_of(mezo(r, std::string(elo) + "naj" + n)));
                    const Decimal o = szam_of(mezo(r, std::string(elo) + "nao" + n));
                    const std::string fajta = trim(szoveg_of(mezo(r, std::string(elo) + "npt" + n)));
                    JuttatasSor j;
                    j.nev = nev;
                    j.osszeg = o;
                    if (!kod_.empty()) {
                        if (kod != kod_) continue;
                        j.jogcim = elso(kodnev_, 40);
                    } else {
                        if (kod.empty() || o.is_zero() || fajta == "P") continue;
                        j.jogcim = elso(trim(szoveg_of(mezo(r, std::string(elo) + "najn" + n))), 40);
                    }
                    sorok_.push_back(std::move(j));
                }
        }
        VEXO_TRY(ber.skip());
    }
    return {};
}

void Ebedtik::mind(bool nyomtat) {
    for (auto& s : sorok_) s.nyomtat = nyomtat;
}

Result<table::Cursor> Ebedtik::munkatabla(bool csak_jelolt) const {
    return sorok_tablaba(
        juttatas_mezok(), sorok_, [&](const JuttatasSor& s) { return !csak_jelolt || s.nyomtat; },
        [](const JuttatasSor& s) -> table::FieldValues {
            return {{"nev", Value(s.nev)},
                    {"jogcim", Value(s.jogcim)},
                    {"osszeg", Value(s.osszeg)},
                    {"nyomtat", Value(s.nyomtat)}};
        });
}

}  // namespace vexo::payroll::lists
