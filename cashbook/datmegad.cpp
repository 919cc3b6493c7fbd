#include "cashbook/datmegad.h"

#include "cashbook/konyv.h"
#include "cashbook/urlapnyit.h"
#include "platform/core/letters.h"
#include "shell/fields.h"
#include "shell/helpers.h"

namespace vexo::cashbook {

using shell::Ikon;

Datmegad::Datmegad(shell::Globals& g, shell::Prompter& p, const shell::FormRegistry& forms, table::Cursor& pb,
                   Kiegyenlitesi& k, const Date& javasolt)
    : g_(g), p_(p), forms_(forms), pb_(pb), k_(k) {
    k_.datix3 = k_.datix2;
    datum_beir(javasolt);
    penznev_ = nev_of(k_.penzkodx);
}

void Datmegad::szabaly() {
    if (k_.datix3.is_empty() || (k_.bevex && datum_ < k_.datix3) || k_.datix2.is_empty()) k_.datix2 = datum_;
    else k_.datix2 = k_.datix3;
}

void Datmegad::datum_beir(const Date& d) {
    datum_ = d;
    szabaly();
}

void Datmegad::datum_elhagy() { szabaly(); }

std::string Datmegad::nev_of(const std::string& kod) {
    auto pb = Penztarak::of(pb_);
    if (!pb) return {};
    const Penztar* d = pb->keres(kod);
    return d ? d->nev : std::string();
}

bool Datmegad::penzkod_beir(const std::string& kod) {
    std::string t = shell::text::trim(kod);
    k_.penzkodx = t.empty() ? std::string() : upper_case(elso_betu(t));
    auto pb = Penztarak::of(pb_);
    const Penztar* d = pb ? pb->keres(k_.penzkodx) : nullptr;
    if (d && !k_.penzkodx.empty()) {
        k_.penzkodx = d->kod;
        penznev_ = d->nev;
        return true;
    }
    penznev_.clear();
    p_.message(Ikon::Figyelmeztetes, "Hiba!", "Nem létező pénzforgalmi hely!");
    return false;
}

void Datmegad::penztar_valaszt() {
    auto r = urlapot_nyit(forms_, p_, "penzkiv");
    if (!r) return;
    penzkod_beir(r->is_text() ? r->text() : std::string());
    fokusz_ = DatFokusz::Penzkod;
}

bool Datmegad::tovabb() {
    if (datum_.is_empty() || datum_.year() != g_.ev) {
        p_.message(Ikon::Hiba, "HIBA!", shell::hibas_datum(g_.ev));
        fokusz_ = DatFokusz::Datum;
        return false;
    }
    if (k_.datix2.is_empty()) {
        p_.message(Ikon::Hiba, "HIBA!", "Az ÁFA esedékességét kötelező megadni!");
        fokusz_ = DatFokusz::Afaesed;
        return false;
    }
    if (befolyt_nyitott() && (g_.ro.is_zero() || g_.ro.abs() > k_.brutto.abs())) {
        p_.message(Ikon::Hiba, "HIBA!", kReszfizetesHiba);
        fokusz_ = DatFokusz::Befolyt;
        return false;
    }
    g_.datix = datum_;
    return true;
}

void Datmegad::megsem() { g_.datix = Date(); }

DatFokusz Datmegad::fokusz() {
    DatFokusz f = fokusz_;
    fokusz_ = DatFokusz::Nincs;
    return f;
}

}  // namespace vexo::cashbook
