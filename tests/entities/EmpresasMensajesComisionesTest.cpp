// Company messages and the commission and discount percentages on the real
// server: when the viewer opens, how a recording is stored, and the history
// a change of percentage leaves, in one transaction.
#include "core/data/Consulta.h"
#include "core/data/DataCursor.h"
#include "core/data/DataModule.h"
#include "core/data/FallasInyectadas.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/seam/DbError.h"
#include "entities/Empresas.h"
#include "entities/EmpresasCodigo.h"
#include "entities/EmpresasComisiones.h"
#include "entities/EmpresasMensajes.h"
#include "entities/MensajesAudio.h"
#include "support/ColumnasTabla.h"
#include "support/QStringPrint.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <QSqlRecord>

using namespace trv;
using namespace trv::test;

namespace {

// The users' script is needed because SetUp makes user 1 the active one, and the tests expect
// admin on the rows they write.
const QStringList kSemillas{
    QStringLiteral("db/demo/010-empresa.sql"), QStringLiteral("db/demo/050-usuarios-impuestos.sql"),
    QStringLiteral("db/demo/200-empresas.sql"), QStringLiteral("db/demo/870-empresas-mensajes-comisiones.sql")};

// A fatal assertion cannot be used in a function that returns a value, so an unknown id is
// reported as a failure and the test goes on.
TREmpresa Empresa(qint32 id)
{
    TREmpresa e;
    EXPECT_TRUE(GetREmpresa(EmpOrdXId, id, e)) << id;
    return e;
}

// The rows in force of a company as "type=percentage" by type, and how many
// rows the company has in all.
QString Vigentes(TPorcentajesEmpresa t, qint32 IdEmp)
{
    DataCursor q;
    AbrirPorcentajesEmpresa(t, q, IdEmp);
    QStringList s;
    // Only rows in force come through the cursor, while the count added at the end takes in the
    // inactive ones too. "C=1.50,V=4.25 de 3" thus means two rows in force and one kept as
    // history.
    for (int r = 0; r < q.recordCount(); ++r) {
        const TREmpresaPorcentaje p = EmpresaPorcentajeDeFila(t, q.record(r));
        s << QString(QLatin1Char(p.Codigo)) + QLatin1Char('=') + QString::number(p.Porcentaje, 'f', 2);
    }
    const QString tabla = t == TPorcentajesEmpresa::Comisiones ? QStringLiteral("Empresas_Comisiones")
                                                               : QStringLiteral("Empresas_Descuentos");
    return s.join(QLatin1Char(',')) + QStringLiteral(" de ") +
           QString::number(Valor<qint64>(QStringLiteral("SELECT COUNT(*) FROM ") + tabla +
                                         QStringLiteral(" WHERE Id_Empresa = ") + N(IdEmp)));
}

} // namespace

class MensajesComisiones : public ::testing::Test {
protected:
    static void SetUpTestSuite() { schema = FreshCompany(QStringLiteral("msjcom"), false, kSemillas); }
    void SetUp() override
    {
        VaciarRUsuarios(UsuarioActivo);
        ConnectModule(schema, 1, 1);
        // Looked up by id once the module is connected; messages and percentages are then stored
        // under this user's name.
        SetUsuarioActivoById(1);
    }
    void TearDown() override
    {
        // Also runs when a test stops early, so an injected failure cannot reach the next test.
        QuitarFallasInyectadas();
        LiberarDataModule();
    }
    static QString schema;
};
QString MensajesComisiones::schema;

// Commissions and discounts share one map function that takes the kind as its argument, so it is
// checked once for each of the two tables.
TEST_F(MensajesComisiones, EachMapAgreesWithItsTable)
{
    const MapaColumnas* mapas[] = {&ColumnasEmpresaMensaje(), &ColumnasEmpresaMensajeAudio(),
                                   &ColumnasEmpresaPorcentaje(TPorcentajesEmpresa::Comisiones),
                                   &ColumnasEmpresaPorcentaje(TPorcentajesEmpresa::Descuentos)};
    for (const MapaColumnas* m : mapas)
        EXPECT_EQ(DiferenciasConTabla(*m), QString()) << m->tabla().toStdString();
}

TEST_F(MensajesComisiones, ChangingAPercentageKeepsOneRowInForcePerType)
{
    struct Paso {
        TPorcentajesEmpresa tipo;
        qint32 empresa;
        char codigo;
        double valor;
        bool escribe;
        const char* despues;
    };
    // The steps build on one another. Company 15 starts with two rows; changing V to 4.25 makes
    // three and setting C to 0 makes four, so moving a step changes the results expected after it.
    const auto C = TPorcentajesEmpresa::Comisiones;
    const auto D = TPorcentajesEmpresa::Descuentos;
    const std::vector<Paso> pasos{
        {C, 15, 'V', 3, false, "C=1.50,V=3.00 de 2"},     // the same percentage
        {C, 15, 'V', 3.004, false, "C=1.50,V=3.00 de 2"}, // the same as the box shows it
        {C, 15, 'V', 4.25, true, "C=1.50,V=4.25 de 3"},   // replaced: old row kept inactive
        {C, 15, 'C', 0, true, "C=0.00,V=4.25 de 4"},      // zero for a type with a row
        {C, 16, 'V', 0, false, " de 0"},                  // zero for a type without one
        {C, 16, 'V', 2.5, true, "V=2.50 de 1"},           // a first row
        {D, 2, 'P', 3, false, "P=3.00 de 2"},
        {D, 2, 'C', 10, true, "C=10.00,P=3.00 de 3"},
    };
    for (const Paso& p : pasos) {
        const TREmpresa e = Empresa(p.empresa);
        // The result tells whether anything was written. 3.004 rounds to the 3.00 already in
        // force, so it returns false and adds no row.
        EXPECT_EQ(CambiarPorcentajeEmpresa(p.tipo, e, p.codigo, p.valor), p.escribe)
            << p.empresa << " " << p.codigo << " " << p.valor;
        EXPECT_EQ(Vigentes(p.tipo, p.empresa), QString::fromLatin1(p.despues)) << p.empresa << " " << p.codigo;
    }
    // The new row carries the company's code, the user and the moment.
    QSqlQuery q = Conexion().query(QStringLiteral(
        "SELECT CodigoEmpresa, Usuario, TIMESTAMPDIFF(SECOND, Fecha, NOW()) AS Hace FROM Empresas_Comisiones "
        "WHERE Id_Empresa = 16"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(QStringLiteral("CodigoEmpresa")).toString(), QStringLiteral("503"));
    EXPECT_EQ(q.value(QStringLiteral("Usuario")).toString(), QStringLiteral("admin"));
    // Both times come from the server, so the workstation's clock plays no part; the 60 seconds
    // leave room for a slow run.
    EXPECT_LE(q.value(QStringLiteral("Hace")).toInt(), 60);
}

// Replacing a percentage retires the old row and inserts a new one. With the INSERT made to fail,
// the old row must still be in force, which shows that both steps are undone together.
TEST_F(MensajesComisiones, AFailedInsertLeavesTheRowInForce)
{
    for (const auto t : {TPorcentajesEmpresa::Comisiones, TPorcentajesEmpresa::Descuentos}) {
        // Each kind uses a company and type that already have a row in force, 2.5 for the
        // commission and 5.0 for the discount. Without one there would be nothing to lose.
        const TREmpresa e = Empresa(t == TPorcentajesEmpresa::Comisiones ? 18 : 1);
        const char codigo = t == TPorcentajesEmpresa::Comisiones ? 'V' : 'C';
        const QString antes = Vigentes(t, e.IdEmpresa);
        InyectarFalla(QStringLiteral("INSERT"), t == TPorcentajesEmpresa::Comisiones
                                                    ? QStringLiteral("Empresas_Comisiones")
                                                    : QStringLiteral("Empresas_Descuentos"));
        EXPECT_THROW(CambiarPorcentajeEmpresa(t, e, codigo, 7), DbError);
        QuitarFallasInyectadas();
        EXPECT_EQ(Vigentes(t, e.IdEmpresa), antes);
        EXPECT_EQ(GetPorcentajeEmpresa(t, e.IdEmpresa, codigo), t == TPorcentajesEmpresa::Comisiones ? 2.5 : 5.0);
    }
}

TEST_F(MensajesComisiones, TypeListsAndCompanyIdZero)
{
    DataCursor q;
    AbrirTiposPorcentaje(TPorcentajesEmpresa::Comisiones, q);
    QStringList tipos;
    for (int r = 0; r < q.recordCount(); ++r)
        tipos << q.record(r).value(QStringLiteral("Tipo")).toString();
    EXPECT_EQ(tipos, (QStringList{QStringLiteral("C"), QStringLiteral("V")})); // never "-"
    AbrirTiposPorcentaje(TPorcentajesEmpresa::Descuentos, q);
    EXPECT_EQ(q.recordCount(), 2);
    // A blank record has company id 0, for which nothing is written and the answer is false.
    EXPECT_FALSE(CambiarPorcentajeEmpresa(TPorcentajesEmpresa::Comisiones, TREmpresa{}, 'V', 5));
}

TEST_F(MensajesComisiones, ViewerOpensOnlyForTextMessagesOfACompanyThatHasThem)
{
    // Company 3 has only a recording; company 1 only a deleted message.
    InsertarMensajeAudio(Empresa(3), WaveBase());
    AdminSql(schema, QStringLiteral("UPDATE Empresas SET TieneMensaje = 1 WHERE Id_Empresa IN (1, 3)"));
    struct Caso {
        const char* nombre;
        bool sucursalEmite;
        qint32 empresa;
        bool tieneMensaje;
        bool abre;
    };
    // The viewer opens when three things hold: the branch shows messages, the record's flag is on
    // and the company has a text message that is not deleted. Each closed case fails one of them
    // or has no company.
    const std::vector<Caso> casos{
        {"active message", true, 6, true, true}, {"one of two deleted", true, 2, true, true},
        {"flag off", true, 6, false, false},     {"all deleted", true, 1, true, false},
        {"audio alone", true, 3, true, false},   {"branch does not show", false, 6, true, false},
        {"no company", true, 0, true, false},
    };
    for (const Caso& c : casos) {
        AdminSql(schema, QStringLiteral("UPDATE Sucursales SET EmiteMensajes = %1 WHERE Id_Sucursal = 1")
                             .arg(c.sucursalEmite ? 1 : 0));
        // The branch row was changed outside the module, so the module is released and connected
        // again before it is asked.
        LiberarDataModule();
        ConnectModule(schema, 1, 1);
        TREmpresa e;
        // Id 0 is not looked up, so that case works with a blank record.
        if (c.empresa != 0)
            e = Empresa(c.empresa);
        // The flag is set on the record alone, so each case decides it whatever the table says.
        e.TieneMensaje = c.tieneMensaje;
        EXPECT_EQ(MuestraMensajesEmpresa(e), c.abre) << c.nombre;
    }
    // The schema is shared by the suite, so the branch is set back to showing messages.
    AdminSql(schema, QStringLiteral("UPDATE Sucursales SET EmiteMensajes = 1 WHERE Id_Sucursal = 1"));
}

TEST_F(MensajesComisiones, MessagesAreStoredActiveAndRecordingsWhole)
{
    TREmpresaMensaje m;
    m.IdEmpresa = 4;
    m.CodEmpresa = QStringLiteral("4");
    m.Mensaje = QStringLiteral("Llamar antes de entregar.\r\nPortería cierra 18 hs.");
    // A state of 0 is handed in on purpose: the row read back has 20, so storing a message makes
    // it active whatever the caller set.
    m.Estado = 0;
    GrabarMensajeEmpresa(m);
    // Saving writes the new row's id into the record, and the deletion further down relies on it.
    ASSERT_NE(m.IdEmpresaMensaje, 0);
    DataCursor q;
    AbrirMensajesEmpresa(q, 4);
    ASSERT_EQ(q.recordCount(), 1);
    const TREmpresaMensaje leido = EmpresaMensajeDeFila(q.record(0));
    EXPECT_EQ(leido.Estado, 20);
    EXPECT_EQ(leido.Mensaje, m.Mensaje);
    EXPECT_NE(leido.FechaAlta, 0.0); // dated by the server
    EliminarMensajeEmpresa(m.IdEmpresaMensaje);
    // The cursor holds the rows of its last opening, so it is opened again to see the deletion.
    AbrirMensajesEmpresa(q, 4);
    EXPECT_EQ(q.recordCount(), 0);

    const QByteArray wave = EscribirWave(QByteArray::fromHex("7f8081"));
    const qint32 id = InsertarMensajeAudio(Empresa(4), wave);
    EXPECT_EQ(GetMensajeAudio(id), wave);
    AbrirMensajesAudioEmpresa(q, 4);
    ASSERT_EQ(q.recordCount(), 1);
    const TREmpresaMensajeAudio a = EmpresaMensajeAudioDeFila(q.record(0));
    EXPECT_EQ(a.Estado, 20);
    EXPECT_EQ(a.Usuario, QStringLiteral("admin"));
    EXPECT_EQ(a.CodEmpresa, QStringLiteral("4"));
    // The limit counts characters and not bytes: the accented letter of "depósito" takes one of
    // the 40 places.
    GrabarDescripcionAudio(id, QStringLiteral("Aviso del encargado de depósito sobre horarios de carga"));
    AbrirMensajesAudioEmpresa(q, 4);
    EXPECT_EQ(EmpresaMensajeAudioDeFila(q.record(0)).Descripcion,
              QStringLiteral("Aviso del encargado de depósito sobre ho")); // 40 characters
    // A failed blob write leaves no row without its sound.
    InyectarFalla(QStringLiteral("UPDATE"), QStringLiteral("Empresas_MensajesAudio"));
    // The row is inserted first and its sound is written by an UPDATE. With that second step
    // failing, the count of one below shows that the insert was undone as well.
    EXPECT_THROW(InsertarMensajeAudio(Empresa(4), wave), DbError);
    AbrirMensajesAudioEmpresa(q, 4);
    EXPECT_EQ(q.recordCount(), 1);
}

TEST_F(MensajesComisiones, NameListOfThePromptFollowsClassesAndLeavesOutEmptyNames)
{
    // Active and of class P, this company would be listed for suppliers and for all classes, so
    // its empty name is the only thing that keeps it out.
    AdminSql(schema, QStringLiteral("INSERT INTO Empresas (Id_Empresa, Id_Entidad, Id_Sucursal, Codigo, Nombre, "
                                    "Clase, Estado) VALUES (90, 1, 1, 'SN1', '', 'P', 20)"));
    struct Caso {
        const char* nombre;
        QList<char> clases;
        bool ve15, ve12, ve90, ve8;
    };
    const std::vector<Caso> casos{
        {"sellers", {'V'}, true, false, false, false},
        {"suppliers", {'P'}, false, true, false, false},
        {"all by star", {'*'}, true, true, false, false},
        {"all by empty", {}, true, true, false, false},
    };
    for (const Caso& c : casos) {
        SetOfClasesEmpresas s;
        // The set is indexed by the letter's code. Going through quint8 keeps the index from
        // turning negative where char is signed.
        for (char l : c.clases)
            s.set(size_t(quint8(l)));
        DataCursor q(SqlNombresEmpresasCodigo(s));
        q.open(Conexion().MyConnection);
        QList<qint64> ids;
        for (int r = 0; r < q.recordCount(); ++r)
            ids << q.record(r).value(QStringLiteral("Id_Emp")).toLongLong();
        // Looks for single ids instead of comparing the whole list, so other demo companies do not
        // affect the result.
        EXPECT_EQ(ids.contains(15), c.ve15) << c.nombre;
        EXPECT_EQ(ids.contains(12), c.ve12) << c.nombre;
        EXPECT_EQ(ids.contains(90), c.ve90) << c.nombre; // empty name: never listed
        EXPECT_EQ(ids.contains(8), c.ve8) << c.nombre;   // deleted
    }
    // Taken out again because the tests that follow use the same schema.
    AdminSql(schema, QStringLiteral("DELETE FROM Empresas WHERE Id_Empresa = 90"));
}
