// The supplies tree and the composite bar codes on the real server: the
// quantities and costs of each node, the ordering codes, the limits of depth
// and size, the statements a tree costs, and the decomposition of scale
// codes with the es_AR regional settings.
#include "articles/ArticulosInsumos.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/FallasInyectadas.h"
#include "core/seam/DbError.h"
#include "support/EmpresaDeLaSuite.h"
#include "support/QStringPrint.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <QLocale>

using namespace trv;
using namespace trv::test;

namespace {

// Named arrays instead of literals, because a string literal cannot be passed directly as a
// template argument.
inline constexpr char kEtiqueta[] = "insumos";
inline constexpr char kSemilla[] = "tests/articles/seeds/insumos-precios.sql";
// Puts the supplies seed under the shared company fixture and runs each test with the es_AR
// decimal comma, which the quantities of composite codes need. Locale and injected faults are
// process state, so both are undone after each test.
class ArbolInsumos : public EmpresaDeLaSuite<kEtiqueta, kSemilla> {
protected:
    void SetUp() override
    {
        EmpresaDeLaSuite::SetUp();
        // A default-built QLocale copies the current default, so it has to be saved before the
        // next line replaces it.
        m_locale = QLocale();
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
    }
    void TearDown() override
    {
        // TearDown runs even after a failed assertion. That matters for the test that switches to
        // the US locale, and for a fault still armed because its test stopped early; the fault
        // goes before the base class does its own clean-up.
        QLocale::setDefault(m_locale);
        QuitarFallasInyectadas();
        EmpresaDeLaSuite::TearDown();
    }
    // The messages told on the way.
    QStringList avisos;
    // The callback keeps a pointer to the fixture, so the result must not outlive the test.
    // Notices pile up in avisos from call to call; a test that checks them case by case clears the
    // list first.
    TPreguntasPantalla Preguntas()
    {
        TPreguntasPantalla p;
        p.Avisar = [this](const TMensajePantalla& m) { avisos << m.Texto; };
        return p;
    }

private:
    QLocale m_locale;
};

// A node as the test reads it.
struct Nodo {
    // A child's code starts with its parent's: 1011 and 1012 hang from 1, and 202023 from 202.
    QString orden;
    int nivel;
    // The article that directly contains the supply, not the root of the tree: node 1011 of 9920
    // has 9921 here.
    qint32 padre;
    qint32 insumo;
    bool tiene;
    // Already multiplied down the branch. Under 9950, article 9921 appears once with 1 and once
    // with 3, so its supply 9912 shows 4 in one branch and 12 in the other.
    double cantidad;
    // The expected trees have 0 here for a node with supplies of its own; its costo is then the
    // sum of its children, as 20 + 80 = 100 for 9921 under 9920.
    double unit;
    double costo;
};

// An id of 0 marks an unused slot and is skipped. An empty result therefore means that no slot of
// the array holds a node.
QList<Nodo> Nodos(const TARInsumos& a)
{
    QList<Nodo> l;
    for (const TRInsumo& r : a)
        if (r.IdArtInsumo != 0)
            l.append({r.Orden.str(), r.Nivel, r.IdArticulo, r.IdArtInsumo, r.TieneInsumos, r.Cantidad, r.CostoUnit,
                      r.CostoXCantidad});
    return l;
}

void CompararNodos(const QList<Nodo>& vistos, const QList<Nodo>& esperados)
{
    // A fatal assertion in a helper leaves only the helper. Here it keeps the loop from indexing
    // past the shorter list, while the calling test goes on with its next case.
    ASSERT_EQ(vistos.size(), esperados.size());
    for (qsizetype i = 0; i < vistos.size(); ++i) {
        SCOPED_TRACE(QStringLiteral("nodo %1").arg(i + 1).toStdString());
        const Nodo& v = vistos[i];
        const Nodo& e = esperados[i];
        EXPECT_EQ(v.orden, e.orden);
        EXPECT_EQ(v.nivel, e.nivel);
        EXPECT_EQ(v.padre, e.padre);
        EXPECT_EQ(v.insumo, e.insumo);
        EXPECT_EQ(v.tiene, e.tiene);
        EXPECT_DOUBLE_EQ(v.cantidad, e.cantidad);
        EXPECT_DOUBLE_EQ(v.unit, e.unit);
        EXPECT_DOUBLE_EQ(v.costo, e.costo);
    }
}

} // namespace

TEST_F(ArbolInsumos, CuentaLosInsumosVigentes)
{
    struct Caso {
        qint32 art;
        bool tiene;
        qint32 cant;
    };
    // Only direct supplies count: 9980 gives 16 although its whole tree passes 255 nodes, as the
    // test of the limits shows.
    const Caso casos[] = {{9910, true, 2}, {9930, false, 0}, {9911, false, 0}, {9980, true, 16}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.art);
        // Starting at -1 shows that the count is written as 0 when the answer is false.
        qint32 cant = -1;
        EXPECT_EQ(ArticuloTieneInsumos(c.art, cant), c.tiene);
        EXPECT_EQ(cant, c.cant);
    }
    // Article 0 is the exception: the function returns false and leaves the caller's count as it
    // was.
    qint32 intacta = 7;
    EXPECT_FALSE(ArticuloTieneInsumos(0, intacta));
    EXPECT_EQ(intacta, 7);
}

TEST_F(ArbolInsumos, CadaArbolConSusCantidadesYCostos)
{
    struct Caso {
        const char* nombre;
        qint32 art;
        double producir;
        double total;
        QList<Nodo> nodos;
    };
    // Nodes are expected level by level, so 22 precedes 1011. Making 4 of 9910 takes 8 and 12
    // units at 10 each, 80 + 120 = 200. With 1.239 the quantity is cut to 1.23, not rounded to
    // 1.24: 2 x 1.23 = 2.46 and 3 x 1.23 = 3.69, which cost 24.6 + 36.9 = 61.5.
    const QList<Caso> casos = {
        {"dos hojas",
         9910,
         4,
         200,
         {{"11", 1, 9910, 9911, false, 8, 10, 80}, {"22", 1, 9910, 9912, false, 12, 10, 120}}},
        {"cantidad con tres decimales",
         9910,
         1.239,
         61.5,
         {{"11", 1, 9910, 9911, false, 2.46, 10, 24.6}, {"22", 1, 9910, 9912, false, 3.69, 10, 36.9}}},
        {"un insumo con insumos propios",
         9920,
         1,
         110,
         {{"1", 1, 9920, 9921, true, 2, 0, 100},
          {"22", 1, 9920, 9911, false, 1, 10, 10},
          {"1011", 2, 9921, 9911, false, 2, 10, 20},
          {"1012", 2, 9921, 9912, false, 8, 10, 80}}},
        {"el mismo insumo bajo dos padres",
         9950,
         1,
         200,
         {{"1", 1, 9950, 9951, true, 1, 0, 50},
          {"2", 1, 9950, 9952, true, 1, 0, 150},
          {"101", 2, 9951, 9921, true, 1, 0, 50},
          {"202", 2, 9952, 9921, true, 3, 0, 150},
          {"101011", 3, 9921, 9911, false, 1, 10, 10},
          {"101012", 3, 9921, 9912, false, 4, 10, 40},
          {"202023", 3, 9921, 9911, false, 3, 10, 30},
          {"202024", 3, 9921, 9912, false, 12, 10, 120}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        double total = -1;
        TARInsumos a;
        ASSERT_TRUE(GetArbolDeInsumos(c.art, c.producir, total, a, Preguntas()));
        EXPECT_DOUBLE_EQ(total, c.total);
        CompararNodos(Nodos(a), c.nodos);
    }
    EXPECT_TRUE(avisos.isEmpty());
}

TEST_F(ArbolInsumos, NueveNivelesSeCalculanDiezNo)
{
    double total = 0;
    TARInsumos a;
    // The deepest tree accepted: a chain with one node per level, where the leaf's cost of 7
    // climbs unchanged to the total.
    ASSERT_TRUE(GetArbolDeInsumos(9961, 1, total, a, Preguntas()));
    EXPECT_DOUBLE_EQ(total, 7);
    const QList<Nodo> n = Nodos(a);
    ASSERT_EQ(n.size(), 9);
    EXPECT_EQ(n.last().nivel, 9);
    EXPECT_EQ(n.first().costo, 7); // each link costs its only child
    EXPECT_TRUE(avisos.isEmpty());

    struct Caso {
        const char* nombre;
        qint32 art;
        QString aviso;
    };
    // Two articles that contain each other would descend forever; the depth limit is what stops
    // them, hence the same notice as for ten levels.
    const Caso casos[] = {
        {"diez niveles", 9960, kErrArbolInsumosNiveles},
        {"dos artículos que se contienen", 9940, kErrArbolInsumosNiveles},
        {"más de 255 nodos", 9980, kErrArbolInsumosNodos},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        avisos.clear();
        // The total and the first slot are dirtied on purpose, so the checks below prove that a
        // refusal resets both instead of leaving the caller's old values.
        total = -1;
        a[0].IdArtInsumo = 1;
        EXPECT_FALSE(GetArbolDeInsumos(c.art, 1, total, a, Preguntas()));
        EXPECT_EQ(total, 0);
        EXPECT_TRUE(Nodos(a).isEmpty());
        EXPECT_EQ(avisos, QStringList{c.aviso});
        // The work tables are gone; nothing of the refused tree is left.
        EXPECT_THROW(Conexion().exec(QStringLiteral("SELECT * FROM N1;")), DbError);
    }
}

TEST_F(ArbolInsumos, SinInsumosVigentesNoHayArbol)
{
    // An article without current supplies and the id 0 end alike: false, total 0 and an empty
    // array. The mark in slot 3 shows that clearing reaches beyond the first slot.
    for (qint32 art : {9930, 9911, 0}) {
        SCOPED_TRACE(art);
        double total = -1;
        TARInsumos a;
        a[3].IdArtInsumo = 5;
        EXPECT_FALSE(GetArbolDeInsumos(art, 2, total, a));
        EXPECT_EQ(total, 0);
        EXPECT_TRUE(Nodos(a).isEmpty());
    }
}

TEST_F(ArbolInsumos, UnaLecturaPorNivelSinImportarLosNodos)
{
    // The reads of a tree depend on its levels, never on its nodes: the
    // bench (eight nodes on three levels) reads what any three-level tree
    // reads, and every other statement goes in the level's script.
    const auto lecturas = [](qint32 art) {
        // Starts a new record: the lists expected below hold nothing from the previous call.
        RegistrarSentencias();
        double total = 0;
        TARInsumos a;
        EXPECT_TRUE(GetArbolDeInsumos(art, 1, total, a));
        QStringList l;
        for (const TSentenciaVista& s : SentenciasRegistradas())
            if (s.verbo == QStringLiteral("SELECT"))
                l << s.tabla;
        return l;
    };
    // The reads go down one table past the deepest level, come back up, and finish with N1 and
    // InsTMP. That makes 2 x levels + 3 statements: 9 for three levels, 7 for two and 5 for one.
    EXPECT_EQ(lecturas(9950), (QStringList{"Articulos_Insumos", "N1", "N2", "N3", "N4", "N2", "N1", "N1", "InsTMP"}));
    EXPECT_EQ(lecturas(9920), (QStringList{"Articulos_Insumos", "N1", "N2", "N3", "N1", "N1", "InsTMP"}));
    // This call must stay last, because the count below expects InsTMP to hold just the two nodes
    // of 9910.
    EXPECT_EQ(lecturas(9910), (QStringList{"Articulos_Insumos", "N1", "N2", "N1", "InsTMP"}));
    // The work tables of the levels are dropped; the tree stays in InsTMP.
    EXPECT_EQ(Valor<qint64>(QStringLiteral("SELECT COUNT(*) FROM InsTMP;")), 2);
    EXPECT_THROW(Conexion().exec(QStringLiteral("SELECT * FROM N2;")), DbError);
}

TEST_F(ArbolInsumos, UnArbolQueFallaSeRehaceEnLaLlamadaSiguiente)
{
    // The fault hits the second level, when work on the first has already begun, so the failed
    // call stops halfway through the tree.
    InyectarFalla(QStringLiteral("INSERT"), QStringLiteral("N2"));
    double total = 0;
    TARInsumos a;
    EXPECT_THROW(GetArbolDeInsumos(9920, 1, total, a), DbError);
    // Disarmed before the retry, so the second call faces only what the first one may have left
    // behind.
    QuitarFallasInyectadas();
    ASSERT_TRUE(GetArbolDeInsumos(9920, 1, total, a));
    EXPECT_DOUBLE_EQ(total, 110);
}

TEST_F(ArbolInsumos, CodigosCompuestos)
{
    struct Caso {
        const char* nombre;
        QString codigo;
        bool ok;
        QString articulo;
        double cantidad;
        quint8 unidad;
        QString aviso;
    };
    // In 201234001503 the leading 2 picks the model, 01234 gives article 1234 without its leading
    // zero, 00150 gives 1.5 and the final 3 is the unit. Failures come in two sorts: no usable
    // model or a zero quantity returns false silently, while an unreadable quantity or unit also
    // gives a notice.
    const Caso casos[] = {
        {"balanza", QStringLiteral("201234001503"), true, QStringLiteral("1234"), 1.5, 3, {}},
        {"código todo ceros", QStringLiteral("200000002507"), true, QStringLiteral("0"), 2.5, 7, {}},
        {"modelo anulado", QStringLiteral("301234001503"), false, {}, 0, 0, {}},
        {"modelo borrado", QStringLiteral("401234001503"), false, {}, 0, 0, {}},
        {"modelo de otra empresa", QStringLiteral("501234001503"), false, {}, 0, 0, {}},
        {"sin modelo", QStringLiteral("901234001503"), false, {}, 0, 0, {}},
        {"primer carácter no dígito", QStringLiteral("A01234001503"), false, {}, 0, 0, {}},
        {"vacío", QString(), false, {}, 0, 0, {}},
        {"cantidad 0", QStringLiteral("201234000003"), false, {}, 0, 0, {}},
        {"cantidad que no es número", QStringLiteral("201234A01503"), false, {}, 0, 0, kErrCantidadCodCompuesto},
        {"código corto", QStringLiteral("2012340015"), false, {}, 0, 0, kErrUnidadCodCompuesto},
        {"unidad que no es dígito", QStringLiteral("20123400150X"), false, {}, 0, 0, kErrUnidadCodCompuesto},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        avisos.clear();
        TRCodArtCompuesto r;
        // A leftover code, to prove that a failed call empties the record as well as returning
        // false.
        r.Codigo = "resto";
        EXPECT_EQ(GetCodigoArticuloModeloDescompuesto(c.codigo, r, Preguntas()), c.ok);
        EXPECT_EQ(r.Codigo.str(), c.articulo);
        EXPECT_DOUBLE_EQ(r.Cantidad, c.cantidad);
        EXPECT_EQ(r.UnidadMedida, c.unidad);
        // An empty aviso in the table stands for no notice at all, not for a notice with empty
        // text.
        EXPECT_EQ(avisos, c.aviso.isEmpty() ? QStringList() : QStringList{c.aviso});
    }
}

TEST_F(ArbolInsumos, UnCaracterNoDigitoNoConsulta)
{
    // Recording starts before the call, so the empty list shows that the first character is
    // checked before the model is looked up.
    RegistrarSentencias();
    TRCodArtCompuesto r;
    EXPECT_FALSE(GetCodigoArticuloModeloDescompuesto(QStringLiteral("X01234001503"), r));
    EXPECT_TRUE(SentenciasRegistradas().isEmpty());
}

TEST_F(ArbolInsumos, ConPuntoDecimalLaCantidadNoSeLee)
{
    // The code is the one the scale case reads as 1.5. Only the locale differs, so the quantity
    // depends on the default locale having a decimal comma. TearDown puts the locale back.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    TRCodArtCompuesto r;
    EXPECT_FALSE(GetCodigoArticuloModeloDescompuesto(QStringLiteral("201234001503"), r, Preguntas()));
    EXPECT_EQ(avisos, QStringList{kErrCantidadCodCompuesto});
}
