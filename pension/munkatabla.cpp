/*
 * Ties the fields of plain structs to the columns of the work tables. One list per struct pairs a
 * column definition with a pointer to the member and a mark for columns used only in the return of
 * 2006. The same list gives the columns of a table (mezok), the values of a row (ertekek), the
 * struct read back from a record (olvas) and access to a field by its column name. A struct member
 * left out of its list is therefore neither stored nor read back, and cannot be reached by name.
 */
#include "pension/munkatabla.h"

#include "platform/table/fields.h"
#include "shell/helpers.h"

namespace vexo::pension {

namespace {

// Makes the binding of a text column. The type of the member pointer must fit the helper, so
// binding a text column to a Decimal member does not compile. csak marks a column of the 2006
// return only.
template <class T>
Kapocs<T> c(const char* nev, int w, std::string T::* m, bool csak = false) {
    return {{nev, 'C', w, 0}, m, csak};
}
template <class T>
Kapocs<T> n(const char* nev, int w, int d, Decimal T::* m, bool csak = false) {
    return {{nev, 'N', w, d}, m, csak};
}
// A whole number is kept in a numeric column without decimals; get() turns the int into a Decimal
// on the way out and set() turns it back.
template <class T>
Kapocs<T> i(const char* nev, int w, int T::* m, bool csak = false) {
    return {{nev, 'N', w, 0}, m, csak};
}
template <class T>
Kapocs<T> d(const char* nev, Date T::* m, bool csak = false) {
    return {{nev, 'D', 8, 0}, m, csak};
}
template <class T>
Kapocs<T> l(const char* nev, bool T::* m, bool csak = false) {
    return {{nev, 'L', 1, 0}, m, csak};
}

// Reads the member as a Value; the visit picks the branch by the member's type at compile time.
template <class T>
Value get(const T& obj, const Tagmezo<T>& m) {
    return std::visit(
        [&](auto p) -> Value {
            using P = std::remove_reference_t<decltype(obj.*p)>;
            // obj is const here, so an int member shows up as const int. Compared with plain int,
            // the test would never hold and the turn to Decimal would be skipped.
            if constexpr (std::is_same_v<P, const int>) return Value(Decimal(obj.*p));
            else return Value(obj.*p);
        },
        m);
}

// The member's type decides the conversion, not the type of the incoming value. Text loses its
// padding on the way in.
template <class T>
void set(T& obj, const Tagmezo<T>& m, const Value& v) {
    std::visit(
        [&](auto p) {
            using P = std::remove_reference_t<decltype(obj.*p)>;
            // The last branch takes whatever is not listed above it, now bool. A new member type
            // in Tagmezo needs its own branch before that, or it would be given a bool.
            if constexpr (std::is_same_v<P, std::string>) obj.*p = table::trimmed_of(v);
            else if constexpr (std::is_same_v<P, Decimal>) obj.*p = table::number_of(v);
            else if constexpr (std::is_same_v<P, int>) obj.*p = table::int_of(v);
            else if constexpr (std::is_same_v<P, Date>) obj.*p = table::date_of(v);
            else obj.*p = table::bool_of(v);
        },
        m);
}

// The name must match exactly as written in the list. The pointer leads into the list itself, so
// it is good as long as the list lives; the lists here are static. An unknown name gives null.
template <class T>
const Kapocs<T>* keres(const std::vector<Kapocs<T>>& k, std::string_view mezo) {
    for (const auto& x : k)
        if (x.def.name == mezo) return &x;
    return nullptr;
}

}  // namespace

// The list is built at the first call and shared after that. Its order is the order of the columns
// in the table, and a trailing true marks a column of the 2006 return: here m_kmnev, m_kmcim and
// m_aszasz.
const std::vector<Kapocs<Munkaltato>>& munkalt_kapcsok() {
    using M = Munkaltato;
    static const std::vector<Kapocs<M>> k = {
        i<M>("m_id", 5, &M::m_id),           c<M>("m_nev", 100, &M::m_nev),        c<M>("m_ksh", 17, &M::m_ksh),
        c<M>("m_kmnev", 30, &M::m_kmnev, true), c<M>("m_kmcim", 50, &M::m_kmcim, true),
        c<M>("m_bankszam", 24, &M::m_bankszam), c<M>("m_adosz", 11, &M::m_adosz),  c<M>("m_adoazon", 10, &M::m_adoazon),
        c<M>("m_bej_ir", 4, &M::m_bej_ir),   c<M>("m_bej_t", 30, &M::m_bej_t),     c<M>("m_bej_utca", 40, &M::m_bej_utca),
        c<M>("m_lev_ir", 4, &M::m_lev_ir),   c<M>("m_lev_t", 30, &M::m_lev_t),     c<M>("m_lev_utca", 40, &M::m_lev_utca),
        c<M>("m_kap_nev", 30, &M::m_kap_nev), c<M>("m_kap_tel", 12, &M::m_kap_tel), c<M>("m_tsz", 1, &M::m_tsz),
        c<M>("m_foghoz", 6, &M::m_foghoz),   c<M>("m_bev_hat", 2, &M::m_bev_hat),  c<M>("m_asz", 40, &M::m_asz),
        c<M>("m_asztel", 12, &M::m_asztel),  c<M>("m_aszasz", 11, &M::m_aszasz, true), d<M>("m_datum", &M::m_datum)};
    return k;
}

// No column is marked for 2006, so both kinds of return get the same 16 columns.
const std::vector<Kapocs<TagTorzs>>& tag_kapcsok() {
    using T = TagTorzs;
    static const std::vector<Kapocs<T>> k = {
        i<T>("t_id", 5, &T::t_id),          i<T>("t_munk_id", 5, &T::t_munk_id), c<T>("t_taj", 9, &T::t_taj),
        c<T>("t_utlevel", 20, &T::t_utlevel), c<T>("t_nev", 40, &T::t_nev),      c<T>("t_a_neve", 50, &T::t_a_neve),
        c<T>("t_neme", 1, &T::t_neme),      c<T>("t_allampol", 1, &T::t_allampol), d<T>("t_sz_datum", &T::t_sz_datum),
        c<T>("t_sz_hely", 25, &T::t_sz_hely), c<T>("t_irsz", 4, &T::t_irsz),     c<T>("t_telep", 20, &T::t_telep),
        c<T>("t_uhsz", 25, &T::t_uhsz),     d<T>("t_be_datum", &T::t_be_datum),  c<T>("t_p_azonos", 4, &T::t_p_azonos),
        c<T>("t_jogvisz", 2, &T::t_jogvisz)};
    return k;
}

// The e_ columns repeat the dates, title, base, rates and amounts of the a_ columns with the same
// widths. They and a_ekho exist only in the 2006 return, so a width changed on one side should be
// changed on the other.
const std::vector<Kapocs<Tag>>& adatok_kapcsok() {
    using T = Tag;
    static const std::vector<Kapocs<T>> k = {
        c<T>("a_nev", 30, &T::a_nev),        c<T>("a_taj", 9, &T::a_taj),          c<T>("a_nypkod", 4, &T::a_nypkod),
        c<T>("a_utlevel", 20, &T::a_utlevel), c<T>("a_tipus", 1, &T::a_tipus),     i<T>("a_tag_id", 5, &T::a_tag_id),
        c<T>("a_targyho", 6, &T::a_targyho), c<T>("a_forg_jc", 2, &T::a_forg_jc),  d<T>("a_k_datum", &T::a_k_datum),
        d<T>("a_v_datum", &T::a_v_datum),    c<T>("a_jogcim", 2, &T::a_jogcim),    n<T>("a_j_alap", 8, 0, &T::a_j_alap),
        n<T>("a_tagdij_s", 6, 3, &T::a_tagdij_s), n<T>("a_tagdij_f", 7, 0, &T::a_tagdij_f),
        n<T>("a_munk_s", 6, 3, &T::a_munk_s), n<T>("a_munk_f", 7, 0, &T::a_munk_f), n<T>("a_mv_s", 6, 3, &T::a_mv_s),
        n<T>("a_mv_f", 7, 0, &T::a_mv_f),
        d<T>("e_k_datum", &T::e_k_datum, true), d<T>("e_v_datum", &T::e_v_datum, true),
        c<T>("e_jogcim", 2, &T::e_jogcim, true), n<T>("e_j_alap", 8, 0, &T::e_j_alap, true),
        n<T>("e_tagdij_s", 6, 3, &T::e_tagdij_s, true), n<T>("e_tagdij_f", 7, 0, &T::e_tagdij_f, true),
        n<T>("e_munk_s", 6, 3, &T::e_munk_s, true), n<T>("e_munk_f", 7, 0, &T::e_munk_f, true),
        n<T>("e_mv_s", 6, 3, &T::e_mv_s, true), n<T>("e_mv_f", 7, 0, &T::e_mv_f, true),
        l<T>("a_ekho", &T::a_ekho, true)};
    return k;
}

// Three columns, bevjell, bevfaj and szlaszam, belong to 2006 only: the table has 18 columns with
// them and 15 without.
const std::vector<Kapocs<Penztar>>& nypenzt_kapcsok() {
    using P = Penztar;
    static const std::vector<Kapocs<P>> k = {
        c<P>("kod", 4, &P::kod),           c<P>("nev", 40, &P::nev),             c<P>("idoszak", 6, &P::idoszak),
        c<P>("bevtip", 1, &P::bevtip),     c<P>("bevjell", 1, &P::bevjell, true), c<P>("bevfaj", 1, &P::bevfaj, true),
        c<P>("blapsz", 2, &P::blapsz),     i<P>("ptszam", 5, &P::ptszam),        n<P>("jara", 10, 0, &P::jara),
        n<P>("tagdij", 10, 0, &P::tagdij), n<P>("makieg", 10, 0, &P::makieg),    n<P>("mvkieg", 10, 0, &P::mvkieg),
        n<P>("maszaz", 5, 3, &P::maszaz),  n<P>("kespot", 10, 3, &P::kespot),    n<P>("befiz", 10, 0, &P::befiz),
        n<P>("visszater", 10, 0, &P::visszater), c<P>("szlaszam", 24, &P::szlaszam, true),
        n<P>("visszaut", 10, 0, &P::visszaut)};
    return k;
}

// Keeps the order of the list and leaves out the 2006 columns unless v.masodik is set. For the
// employer that means 23 columns with it and 20 without.
template <class T>
std::vector<table::FieldDef> mezok(const std::vector<Kapocs<T>>& k, const Valtozat& v) {
    std::vector<table::FieldDef> out;
    for (const auto& x : k)
        if (!x.csak_2006 || v.masodik) out.push_back(x.def);
    return out;
}

// The number is padded to two digits, so the names run from m01 to m27. All are text columns of
// 50.
std::vector<table::FieldDef> mnyossz_mezok() {
    std::vector<table::FieldDef> f;
    for (int i = 1; i <= 27; ++i) f.push_back({"m" + shell::strzero(Decimal(i), 2), 'C', 50});
    return f;
}

// Skips the same columns as mezok(), so a row never names a column that a table made for the same
// v lacks. The width counts characters, not bytes: "Nő" for t_neme, width 1, becomes "N". Cutting
// the UTF-8 bytes instead could split an accented letter. Only text is cut; numbers go on as they
// are.
template <class T>
table::FieldValues ertekek(const T& obj, const std::vector<Kapocs<T>>& k, const Valtozat& v) {
    table::FieldValues out;
    for (const auto& x : k) {
        if (x.csak_2006 && !v.masodik) continue;
        Value val = get(obj, x.m);
        // A text longer than its column is cut as the column would cut it.
        if (val.is_text() && int(shell::text::to_u32(val.text()).size()) > x.def.width)
            val = Value(shell::text::to_utf8(shell::text::to_u32(val.text()).substr(0, size_t(x.def.width))));
        out.emplace_back(x.def.name, std::move(val));
    }
    return out;
}

// Needs no Valtozat: a column the record does not give is passed over, and its member keeps what
// default construction left in it. A record without the 2006 columns can thus be read with the
// full list.
template <class T>
T olvas(const table::Record& r, const std::vector<Kapocs<T>>& k) {
    T obj;
    for (const auto& x : k) {
        auto v = r.get(x.def.name);
        if (v) set(obj, x.m, *v);
    }
    return obj;
}

// The templates are defined here and not in the header, so each type used from other sources must
// be instantiated here. A newly bound struct needs its own line below, or its callers will not
// link.
#define VEXO_PENSION_KAPOCS(T)                                                                              \
    template std::vector<table::FieldDef> mezok<T>(const std::vector<Kapocs<T>>&, const Valtozat&);         \
    template table::FieldValues ertekek<T>(const T&, const std::vector<Kapocs<T>>&, const Valtozat&);        \
    template T olvas<T>(const table::Record&, const std::vector<Kapocs<T>>&);
VEXO_PENSION_KAPOCS(Munkaltato)
VEXO_PENSION_KAPOCS(TagTorzs)
VEXO_PENSION_KAPOCS(Tag)
VEXO_PENSION_KAPOCS(Penztar)
#undef VEXO_PENSION_KAPOCS

namespace {

// Looks in the full list, whatever the year, so a 2006 column can be asked for in either return.
// An unknown name gives an empty Value, not an error.
template <class T>
Value mezoje(const T& obj, const std::vector<Kapocs<T>>& k, std::string_view mezo) {
    auto* x = keres(k, mezo);
    return x ? get(obj, x->m) : Value();
}
// The result tells whether the column name is known, not whether the value changed; for an unknown
// name obj is left alone. The value is converted to the member's type, but long text is not cut
// here, only later in ertekek().
template <class T>
bool beallitja(T& obj, const std::vector<Kapocs<T>>& k, std::string_view mezo, const Value& v) {
    auto* x = keres(k, mezo);
    if (x) set(obj, x->m, v);
    return x != nullptr;
}

}  // namespace

// Each pair below fixes the list that is searched, so a name counts only for its own struct: "kod"
// asked of a Tag gives an empty Value, and setting it returns false.
Value tag_mezo(const Tag& t, std::string_view mezo) { return mezoje(t, adatok_kapcsok(), mezo); }
bool tag_beallit(Tag& t, std::string_view mezo, const Value& v) { return beallitja(t, adatok_kapcsok(), mezo, v); }
Value penztar_mezo(const Penztar& p, std::string_view mezo) { return mezoje(p, nypenzt_kapcsok(), mezo); }
bool penztar_beallit(Penztar& p, std::string_view mezo, const Value& v) { return beallitja(p, nypenzt_kapcsok(), mezo, v); }
Value munkalt_mezo(const Munkaltato& m, std::string_view mezo) { return mezoje(m, munkalt_kapcsok(), mezo); }
bool munkalt_beallit(Munkaltato& m, std::string_view mezo, const Value& v) { return beallitja(m, munkalt_kapcsok(), mezo, v); }

}  // namespace vexo::pension
