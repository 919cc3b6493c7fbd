#include "shell/kodkiv.h"

#include "platform/years/evtabla.h"

#include <QString>

#include "platform/core/letters.h"
#include "shell/helpers.h"

namespace vexo::shell {

namespace {

using table::Cursor;

using TablaValaszto = std::function<std::string(int ev)>;

TablaValaszto mindig(const char* file) {
    return [file](int) { return std::string(file); };
}

KodkivLeiras leiras(const char* nev, const char* felirat, TablaValaszto tabla, const char* kod,
                    const char* megnev, const char* sorrend, Kereses kereses) {
    KodkivLeiras l;
    l.nev = nev;
    l.felirat = felirat;
    l.tabla = std::move(tabla);
    l.kod = kod;
    l.megnev = megnev;
    l.sorrend = sorrend;
    l.kereses = kereses;
    return l;
}

std::vector<KodkivLeiras> make_kodkivok() {
    std::vector<KodkivLeiras> v;

    auto feor = leiras("feorkiv", "FEOR kiválasztása", mindig("feor.dbf"), "feor", "munkakor", "feor", Kereses::Index);
    feor.masik_sorrend = "munkakor";
    v.push_back(feor);

    auto orszag = leiras("okodkiv", "Országkód kiválasztása", mindig("orszkod.dbf"), "okod", "onev", "okod",
                         Kereses::Index);
    orszag.nagybetus_doboz = true;
    orszag.max_hossz = 4;
    v.push_back(orszag);

    v.push_back(leiras("kiesokiv", "Kieső kód kiválasztása", mindig("kiesokod.dbf"), "kod", "megnev", "kod",
                       Kereses::Index));
    // The suspension codes come from the shipped tables of the data folder, so that a
    // company-year folder needs no copy of its own.
    v.push_back(leiras("kiesokodkiv", "Biztosítás szüneteltetése, vagy munkabérrel ellátatlanság kódja",
                       [](int ev) { return std::string(years::legkozelebbi(ev).kiesokodok) + ".dbf"; },
                       "kod", "megnev", "kod", Kereses::Index));
    v.push_back(leiras("jovtipkiv", "xx08 jövedelem sor kiválasztása",
                       [](int ev) { return std::string(years::legkozelebbi(ev).jovedelemsorok); },
                       "kod", "megnev", "kod", Kereses::Index));

    auto allamp = leiras("allampkiv", "Állampolgárság kiválasztása",
                         [](int ev) { return std::string(years::legkozelebbi(ev).allampolgarsag); },
                         "kod", "megnev", "", Kereses::Elotag);
    allamp.nagybetus_kereses = true;
    v.push_back(allamp);

    v.push_back(leiras("teaorkiv", "TEÁOR kiválasztása", mindig("teaor.dbf"), "teaor", "megnev", "", Kereses::Elotag));
    v.push_back(leiras("teaorkiv08", "TEÁOR kiválasztása", mindig("teaor08.dbf"), "teaor", "megnev", "",
                       Kereses::Elotag));
    v.push_back(leiras("szakmakodkiv", "Szakmakód kiválasztása", mindig("szakma09.dbf"), "kod", "megnev", "",
                       Kereses::Elotag));

    // Postcodes with their town, for the partner register: opened on the typed postcode or
    // town, it gives the chosen postcode, four blanks when none was chosen.
    auto irsz = leiras("irszkiv", "Irányítószám kiválasztása", mindig("tirsz.dbf"), "irszam", "varos", "irszam",
                       Kereses::Index);
    irsz.kezdo_megnev = true;
    irsz.megsem_gomb = true;
    irsz.kod_fejlec = "Irányítószám";
    irsz.megnev_fejlec = "Város";
    v.push_back(irsz);
    return v;
}

bool same_name(std::string_view a, std::string_view b) {
    return QString::fromUtf8(a.data(), qsizetype(a.size()))
               .compare(QString::fromUtf8(b.data(), qsizetype(b.size())), Qt::CaseInsensitive) == 0;
}

}  // namespace

const std::vector<KodkivLeiras>& kodkivok() {
    static const std::vector<KodkivLeiras> v = make_kodkivok();
    return v;
}

const KodkivLeiras* kodkiv_leiras(std::string_view nev) {
    for (auto& l : kodkivok())
        if (l.nev == nev) return &l;
    return nullptr;
}

bool uj_tetellel(const std::vector<Value>& args) {
    return !args.empty() && args[0].is_text() && args[0].text() == kUjTetel;
}

bool kodkiv_valasztott(const Value& result) {
    return result.is_text() && !text::trim(result.text()).empty();
}

Result<bool> kodkiv_mezobe(std::string_view nev, ControlSource& field, const FormRegistry& registry,
                           const std::vector<Value>& args) {
    auto result = registry.open(nev, args);
    if (!result || !kodkiv_valasztott(*result)) return false;
    VEXO_TRY(field.set(*result));
    return true;
}

// ---- Kodkiv ----

Kodkiv::Kodkiv(const KodkivLeiras& leiras, std::unique_ptr<Cursor> own, Cursor& cursor, std::string tabla)
    : leiras_(&leiras),
      cursor_(std::move(own)),
      lista_(std::make_unique<Kodlista>(cursor, leiras.kod, leiras.kereses, leiras.nagybetus_kereses)),
      tabla_(std::move(tabla)) {
    if (leiras.szuro) lista_->set_szuro(leiras.szuro);
}

Status Kodkiv::first_order() {
    lista_->set_kereses(leiras_->kereses, leiras_->kod);
    return lista_->sorrend(leiras_->sorrend);
}

Result<Kodkiv> Kodkiv::open(const KodkivLeiras& leiras, const std::filesystem::path& data_folder,
                            int ev) {
    std::string tabla = leiras.tabla(ev);
    auto c = Cursor::open((data_folder / tabla).string(), table::OpenMode::ReadOnly);
    if (!c) return c.error();
    for (auto* field : {&leiras.kod, &leiras.megnev})
        if (c->field_index(*field) < 0)
            return Error(ErrorKind::NotFound, "A(z) " + tabla + " táblában nincs " + *field + " mező.");
    auto own = std::make_unique<Cursor>(std::move(*c));
    Cursor& ref = *own;
    Kodkiv k(leiras, std::move(own), ref, tabla);
    if (auto st = k.first_order(); !st.ok())
        return Error(st.error().kind, "A(z) " + tabla + " tábla nem rendezhető: " + st.error().message);
    return k;
}

Result<Kodkiv> Kodkiv::on(const KodkivLeiras& leiras, Cursor& cursor) {
    std::string tabla = cursor.schema().file_name();
    for (auto* field : {&leiras.kod, &leiras.megnev})
        if (cursor.field_index(*field) < 0)
            return Error(ErrorKind::NotFound, "A(z) " + tabla + " táblában nincs " + *field + " mező.");
    Kodkiv k(leiras, nullptr, cursor, tabla);
    // The caller's current record stays current (a picker without a start value shows it).
    if (auto st = k.first_order(); !st.ok())
        return Error(st.error().kind, "A(z) " + tabla + " tábla nem rendezhető: " + st.error().message);
    return k;
}

bool Kodkiv::masik_sorrendben() const {
    return !leiras_->masik_sorrend.empty() && same_name(lista_->cursor().order(), leiras_->masik_sorrend);
}

Status Kodkiv::sorrend_valtas() {
    bool masik = !masik_sorrendben();
    lista_->set_kereses(leiras_->kereses, masik ? leiras_->megnev : leiras_->kod);
    VEXO_TRY(lista_->sorrend(masik ? leiras_->masik_sorrend : leiras_->sorrend));
    if (lista_->sorok() > 0) VEXO_TRY(lista_->cursor().go_to(lista_->recno(0)));
    return {};
}

Result<std::optional<int>> Kodkiv::kezdoertek(std::string_view start) {
    kezdo_nevbol_ = false;
    std::string t = text::trim(start);
    if (t.empty()) return std::optional<int>();
    auto found = lista_->keres(t);
    if (!found) return found.error();
    if (!*found && leiras_->kezdo_megnev) {
        const std::string want = upper_case(t);
        for (int sor = 0; sor < lista_->sorok() && !*found; ++sor) {
            Value v = lista_->mezo(sor, leiras_->megnev);
            if (v.is_text() && upper_case(v.text()).starts_with(want)) *found = sor;
        }
        kezdo_nevbol_ = found->has_value();
    }
    if (*found) VEXO_TRY(lista_->cursor().go_to(lista_->recno(**found)));
    else if (lista_->sorok() > 0) VEXO_TRY(lista_->cursor().go_to(lista_->recno(0)));
    return *found;
}

Result<std::optional<int>> Kodkiv::ujra(std::string_view ujtetatad) {
    VEXO_TRY(lista_->olvas());
    std::string t = text::trim(ujtetatad);
    if (t.empty()) return std::optional<int>();
    // The register left a code (a name for a list in name order): looked up in the order shown.
    for (int sor = 0; sor < lista_->sorok(); ++sor) {
        Value v = lista_->mezo(sor, masik_sorrendben() ? leiras_->megnev : leiras_->kod);
        if (v.is_text() && text::trim(v.text()) == t) {
            VEXO_TRY(lista_->cursor().go_to(lista_->recno(sor)));
            return std::optional<int>(sor);
        }
    }
    return std::optional<int>();
}

int Kodkiv::aktualis() const {
    const Cursor& c = lista_->cursor();
    if (c.eof() || c.recno() == 0) return -1;
    return lista_->sor_of(c.recno());
}

std::string Kodkiv::valaszt(int sor) {
    if (sor < 0 || sor >= lista_->sorok()) return megsem();
    (void)lista_->cursor().go_to(lista_->recno(sor));
    if (leiras_->visszateres == Visszateres::N1) return lista_->kod(sor);
    Value v = lista_->mezo(sor, leiras_->kod);
    return v.is_text() ? v.text() : std::string();
}

std::string Kodkiv::megsem() {
    if (leiras_->visszateres == Visszateres::N1) return kNincsKod;
    Cursor& c = lista_->cursor();
    (void)c.go_bottom();
    if (!c.eof()) (void)c.skip();
    int width = 0;
    if (int i = c.field_index(leiras_->kod); i >= 0) width = c.schema().field(i).width;
    return std::string(size_t(width), ' ');
}

}  // namespace vexo::shell
