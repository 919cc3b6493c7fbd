// The entry form's taking of an online invoice (the "OSA" button): the invoice the user picks
// from the online invoices not booked yet fills the number, the dates and line 1 (its VAT rate
// told from the amounts, the code the partner's expense entries have most often, this year or
// last year); when the saved entry books it (its number and its partner's tax number), the
// invoice is marked booked with the entry's partner.
#include <algorithm>
#include <map>

#include "cashbook/tetelurlap.h"
#include "platform/table/fields.h"
#include "shell/elozoev.h"
#include "shell/fields.h"

namespace vexo::cashbook {

using shell::Ikon;
using table::Cursor;
using table::OpenMode;

void TetelUrlap::osa() {
    // Without the button or the table of online invoices the press does nothing, not even a
    // notification.
    if (!valtozat_->osa_gomb() || !t_.osaszal) return;
    Cursor& o = *t_.osaszal;
    int konyvelt = o.field_index("konyvelt");
    o.set_filter([konyvelt](const table::Record& r) {
        Value v;
        // A row whose konyvelt cannot be read stays in the list; a row is left out just when the
        // field holds a logical true.
        if (konyvelt < 0 || !r.get_into(konyvelt, v).ok()) return true;
        return !(v.type() == ValueType::Logical && v.logical());
    });
    (void)o.go_top();
    std::optional<OsaValasztas> v;
    if (parbeszed_.osaszalkiv) v = parbeszed_.osaszalkiv(o);
    // No choice and record number 0 both count as cancelled: the form keeps its data and the focus
    // goes to the document number.
    if (!v || v->recno == 0) {
        fokusz_kell(Fokusz::Bizszam);
        ertesit();
        return;
    }
    if (!o.go_to(v->recno).ok()) return;
    // Remembered for osa_jelol, which goes back to this record when the entry is saved.
    osa_rekord_ = v->recno;
    auto get = [&](const char* n) { return o.get(n).value_or(Value()); };
    auto date = [&](const char* n) { return table::date_of(get(n)); };
    std::string adosz = table::trimmed_of(get("partadosz"));
    Decimal inetto = table::decimal_of(get("netto")), iafa = table::decimal_of(get("afa")),
            ibrutto = table::decimal_of(get("brutto"));
    bizszam_beir(table::trimmed_of(get("bizszam")));
    valtozat_->osa_datumok(*this, date("kelt"), date("telj"), date("fizhat"));
    brutto_beir(1, Decimal(0));
    (void)mezo_be("szoveg", Value(""));

    // The partner by the base tax number.
    std::vector<Decimal> partnerek;
    {
        // The scan walks a cursor of its own from again(), since t_.partner is the one the form's
        // seeks use.
        auto p = t_.partner->again();
        if (p) {
            for (Status st = p->go_top(); st.ok() && !p->eof(); st = p->skip()) {
                std::string t = shell::field_text(*p, "partadosz");
                if (!adosz.empty() && t.substr(0, std::min<size_t>(8, t.size())) == adosz) {
                    auto az = p->get("partazon");
                    partnerek.push_back(az ? table::decimal_of(*az) : Decimal(0));
                }
            }
        }
    }
    // With several matches the user is warned and the first one found is taken.
    if (partnerek.size() > 1)
        p_.message(Ikon::Figyelmeztetes, "FIGYELEM!", "A törzsben több partnerhez is ez az adószám tartozik!\r\r" + adosz);
    if (partnerek.empty()) {
        cegkod_beir(Decimal(0), false);
        (void)mezo_be("cegnev", Value(""));
    } else {
        cegkod_beir(partnerek.front(), false);
    }

    // The code most often on line 1 of the partner's expense entries: this year, else last year.
    Decimal partner = szam("cegkod");
    std::string kod;
    auto leggyakoribb = [&](Cursor& c) {
        std::map<std::string, std::pair<int, uint32_t>> db;  // code -> count, first record
        int cegkod = c.field_index("cegkod"), bevet = c.field_index("bevet"), rovat1 = c.field_index("rovat1");
        if (cegkod < 0 || bevet < 0 || rovat1 < 0) return std::string();
        table::Table& t = c.table();
        if (!t.sync().ok()) return std::string();
        Value v;
        std::string kep;
        for (uint32_t r = 1; r <= t.count(); ++r) {
            auto rr = t.read(r, kep);
            if (!rr) return std::string();
            const table::Record& rec = *rr;
            if (rec.deleted()) continue;
            if (!rec.get_into(cegkod, v).ok() || table::decimal_of(v) != partner) continue;
            if (!rec.get_into(bevet, v).ok() || (v.type() == ValueType::Logical && v.logical())) continue;
            if (!rec.get_into(rovat1, v).ok()) continue;
            std::string k = table::trimmed_of(v);
            if (k.empty()) continue;
            // try_emplace leaves an existing pair alone, so the second number stays the first
            // record where the code was seen.
            auto [it, uj] = db.try_emplace(k, 0, r);
            ++it->second.first;
        }
        std::string best;
        std::pair<int, uint32_t> b{0, 0};
        // A tie goes to the code seen first. With 0101 on records 5 and 9 and 0203 on records 2
        // and 7, both count 2, and 0203 wins because 2 is less than 5.
        for (auto& [k, e] : db)
            if (e.first > b.first || (e.first == b.first && e.second < b.second)) {
                best = k;
                b = e;
            }
        return best;
    };
    if (!partner.is_zero()) {
        if (auto c = Cursor::open(g_.hova, OpenMode::ReadOnly)) kod = leggyakoribb(*c);
        if (kod.empty()) {
            if (auto oldvexo = shell::ElozoEv(".", g_.current_client(""), g_.ev).tabla("vexo.dbf"))
                kod = leggyakoribb(*oldvexo);
        }
    }
    if (!kod.empty()) {
        // Compares sizes without sign and allows a difference of 1, so credit notes match as well.
        // For a net of 10000 at 0.27 the expected VAT is 2700: 2701 is accepted, 2702 is not.
        auto kozel = [](const Decimal& a, const Decimal& b) { return (a.abs() - b.abs()).abs() <= Decimal(1); };
        std::optional<Sor> l;
        // Without VAT accounting, or for an exempt invoice, the whole gross becomes the net of a
        // line without VAT.
        if (!g_.afasvall || v->mentes) {
            l = Sor{};
            l->afakod = kNincsAfa;
            l->netto = ibrutto;
        } else {
            // Pairs of rate and VAT code, tried in this order; the first match wins because the
            // loop skips the rest once l is set.
            const std::pair<const char*, int> szabalyok[] = {{"0.27", 11}, {"0.18", 10}, {"0.05", 3}};
            for (auto [p, k] : szabalyok) {
                if (l || !kozel(forint(inetto * *Decimal::parse(p)), iafa)) continue;
                l = Sor{};
                l->afakod = k;
                l->netto = inetto;
                l->afa = iafa;
            }
            if (!l && iafa.is_zero()) {
                l = Sor{};
                l->afakod = kNincsAfa;
                l->netto = inetto;
            }
        }
        if (l) sor_be(1, *l);
        rovat_beir(1, kod, false);
        kovetkezo_sor(1);
    }
    osszesit();
    fokusz_kell(valtozat_->osa_fokusz());
    ertesit();
}

// Marks the invoice under buffering and hands back the cursor with the change pending. A null
// pointer is no error: it means this entry books no online invoice.
Result<Cursor*> TetelUrlap::osa_jelol() {
    osa_jelolt_ = 0;
    if (!t_.osaszal) return static_cast<Cursor*>(nullptr);
    Cursor& o = *t_.osaszal;
    Status pos;
    if (osa_rekord_) {
        pos = o.go_to(osa_rekord_);
    } else {
        o.set_filter({});
        pos = o.go_top();
    }
    if (!pos.ok() || o.eof()) return static_cast<Cursor*>(nullptr);
    std::string ptax;
    // partner_most moves t_.partner to the entry's partner, so the tax number read next belongs to
    // it.
    if (partner_most()) ptax = shell::field_text(*t_.partner, "partadosz");
    std::string otax = shell::field_text(o, "partadosz");
    auto elso8 = [](const std::string& s) { return s.substr(0, std::min<size_t>(8, s.size())); };
    if (shell::field_text(o, "bizszam") != szoveg("bizszam") || elso8(otax) != elso8(ptax))
        return static_cast<Cursor*>(nullptr);
    // The old values are taken before the replace, for osa_vissza to put back.
    const uint32_t r = o.recno();
    const bool volt = shell::field_bool(o, "konyvelt");
    Value azon = o.get("partazon").value_or(Value(Decimal(0)));
    VEXO_TRY(o.set_buffering(table::Buffering::TableOptimistic));
    VEXO_TRY(o.go_to(r));
    if (Status st = o.replace({{"konyvelt", Value(true)}, {"partazon", Value(szam("cegkod"))}}); !st.ok()) {
        osa_vege();
        return st.error();
    }
    // Set only once the replace has succeeded; while it is 0, osa_vissza has nothing to undo.
    osa_jelolt_ = r;
    osa_volt_ = volt;
    osa_azon_ = std::move(azon);
    return &o;
}

// Drops what is still pending on the invoice table, then ends the buffering begun in osa_jelol.
void TetelUrlap::osa_vege() {
    if (!t_.osaszal) return;
    t_.osaszal->revert();
    (void)t_.osaszal->set_buffering(table::Buffering::None);
}

// Gives a function that restores the invoice's earlier mark and partner, or an empty one if
// nothing was marked. The values are copied in, but the cursor is held by pointer, so it must not
// be called after the form's table is gone.
std::function<void()> TetelUrlap::osa_vissza() {
    if (!t_.osaszal || !osa_jelolt_) return {};
    Cursor* oc = &*t_.osaszal;
    const uint32_t r = osa_jelolt_;
    const bool volt = osa_volt_;
    Value azon = osa_azon_;
    return [oc, r, volt, azon] {
        if (oc->go_to(r).ok()) (void)oc->replace({{"konyvelt", Value(volt)}, {"partazon", azon}});
    };
}

}  // namespace vexo::cashbook
