#include "cashbook/mgfordfel.h"

#include "platform/table/fields.h"
#include "shell/adoszvizsg.h"
#include "shell/fields.h"
#include "shell/helpers.h"

namespace vexo::cashbook {

void mgft_letrehoz(std::vector<Value>& mgft) {
    mgft.assign(15, Value());
    mgft[7] = Value("");
    mgft[8] = Value("");
    mgft[12] = Value(Decimal(1));
}


namespace {

using shell::Ikon;

}  // namespace

Result<std::vector<MgTermek>> mg_termekek(const std::string& tabla) {
    auto c = table::Cursor::open(tabla, table::OpenMode::ReadOnly);
    if (!c) return Error(c.error().kind, "A termékek táblája nem nyitható meg: " + c.error().message);
    std::vector<MgTermek> out;
    for (Status st = c->go_top(); !c->eof(); st = c->skip()) {
        if (!st.ok()) return st.error();
        out.push_back({shell::field_int(*c, "termekkod"), shell::field_text(*c, "lista"), shell::field_text(*c, "vtsz"),
                       shell::field_text(*c, "megnev")});
    }
    return out;
}

Mgfordfel::Mgfordfel(std::vector<Value>& mgft, table::Cursor& partner, int ev, shell::Prompter& p,
                     std::vector<MgTermek> termekek)
    : m_(mgft), partner_(partner), ev_(ev), p_(p), termekek_(std::move(termekek)) {
    if (m_.size() < 14) m_.resize(14);
    termek_be(termek());
    partner_be(table::decimal_of(elem(4)), false);
    (void)fokusz();
}

Value Mgfordfel::elem(int n) const { return n >= 1 && size_t(n) <= m_.size() ? m_[size_t(n - 1)] : Value(); }

void Mgfordfel::elem_be(int n, const Value& v) {
    if (n >= 1 && size_t(n) <= m_.size()) m_[size_t(n - 1)] = v;
}

int Mgfordfel::termek() const { return int(table::decimal_of(elem(13)).to_int64().value_or(1)); }

void Mgfordfel::termek_be(int tipus) {
    elem_be(13, Value(Decimal(tipus)));
    for (const MgTermek& t : termekek_)
        if (t.tipus == tipus) {
            elem_be(9, Value(t.vtsz));
            elem_be(8, Value(t.megnev));
            return;
        }
}

bool Mgfordfel::partner_be(const Decimal& kod, bool typed) {
    elem_be(4, Value(kod));
    if (kod.is_zero()) {
        partner_nyitott_ = true;
        return true;
    }
    auto found = partner_.seek(Value(kod), table::Match::Exact);
    if (found && *found) {
        elem_be(5, Value(shell::field_text(partner_, "partnev")));
        elem_be(6, Value(shell::field_text(partner_, "partadosz")));
        partner_nyitott_ = false;
        return true;
    }
    p_.message(Ikon::Figyelmeztetes, "Hiba!", "Nem létező partnerkód!");
    partner_nyitott_ = true;
    elem_be(5, Value(""));
    elem_be(4, Value(Decimal(0)));
    if (typed) fokusz_ = MgFokusz::Partner;
    return false;
}

bool Mgfordfel::datum_be(int n, const Date& d, bool typed) {
    elem_be(n, Value(d));
    if (!d.is_empty() && d.year() == ev_) return true;
    p_.message(Ikon::Figyelmeztetes, "Figyelem!", "Hibás dátum! Csak a kiválasztott évre könyvelhet!");
    elem_be(n, Value(Date::from_ymd(ev_, 1, 1).value_or(Date())));
    if (typed) fokusz_ = n == 7 ? MgFokusz::Teljesites : MgFokusz::Bevallas;
    return false;
}

bool Mgfordfel::ment() {
    auto hiany = [&](const char* szoveg, MgFokusz hova) {
        p_.message(Ikon::Figyelmeztetes, "Hiányzó adat", szoveg);
        fokusz_ = hova;
        return false;
    };
    if (table::date_of(elem(7)) < *Date::from_ymd(2012, 7, 1)) {
        p_.message(Ikon::Figyelmeztetes, "Hibás adat", "Csak 2012.06.30 utáni dátumot adhat meg!");
        fokusz_ = MgFokusz::Teljesites;
        return false;
    }
    std::string adoszam = shell::csakszam(table::trimmed_of(elem(6)));
    if (adoszam.size() < 11) return hiany("Az adószám kitöltése kötelező!", MgFokusz::Adoszam);
    if (table::trimmed_of(elem(9)).empty()) return hiany("A vámtarifaszám kitöltése kötelező!", MgFokusz::Vtsz);
    if (table::trimmed_of(elem(8)).empty())
        return hiany("A termék megnevezésének kitöltése kötelező!", MgFokusz::Megnev);
    if (table::decimal_of(elem(11)).is_zero()) return hiany("Az adóalap kitöltése kötelező!", MgFokusz::Adoalap);
    if (!shell::adoszvizsg(adoszam) &&
        !p_.question(Ikon::Figyelmeztetes, "ADATHIBA!", "Hibás adószám! Folytassuk a mentést?", false)) {
        fokusz_ = MgFokusz::Adoszam;
        return false;
    }
    elem_be(12, Value(true));
    return true;
}

void Mgfordfel::megsem() { elem_be(12, Value(false)); }

MgFokusz Mgfordfel::fokusz() {
    MgFokusz f = fokusz_;
    fokusz_ = MgFokusz::Nincs;
    return f;
}

}  // namespace vexo::cashbook
