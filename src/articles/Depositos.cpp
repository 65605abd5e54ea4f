/*
 * Keeps a browsable list of deposits and one editable row in step. Abrir fills the list and MoverA
 * loads into Fila the row under the cursor, so every change of position goes through MoverA.
 * Saving and deleting both end in a new Abrir, which refreshes the order and the filter. The map
 * markers are built from the same current row.
 */
#include "articles/Depositos.h"

#include "core/data/Consulta.h"
#include "core/data/ConsultasImpositivas.h"
#include "core/data/DataModule.h"
#include "core/data/FiltrosGrals.h"
#include "core/data/LecturaValores.h"
#include "core/data/Usuarios.h"
#include "core/text/Textos.h"
#include "entities/LugaresEntrega.h"
#include "entities/ProvinciasLocalidades.h"

namespace trv {

TDepositosABM::TDepositosABM()
    : Fila(ColumnasDeposito(), QStringLiteral("Codigo"), [](const TRDeposito& d) { return d.Codigo; })
{}

TDepositosABM::~TDepositosABM() = default;

int TDepositosABM::Abrir(qint64 IdDep)
{
    QStringList sql{QStringLiteral("SELECT * FROM Depositos"), QStringLiteral("WHERE (1 = 1)")};
    SetFiltrosUsuarioActivoSQL(TFiltrosGrals{fgIdEnt, fgEEliminado}, QString(), sql);
    sql << QStringLiteral("ORDER BY Codigo, Id_Deposito");
    MyQDepositos.close();
    MyQDepositos.setSql(Lineas(sql, QStringLiteral("\r\n")));
    MyQDepositos.open(Conexion().MyConnection);
    // locate runs only for a real id; when it finds nothing, for instance because the deposit was
    // just marked deleted, the cursor goes to the first row.
    if (IdDep == 0 || !MyQDepositos.locate(QStringLiteral("Id_Deposito"), IdDep))
        MyQDepositos.first();
    MoverA(MyQDepositos.recNo());
    return MyQDepositos.recordCount();
}

qint64 TDepositosABM::IdActual() const
{
    if (!MyQDepositos.active() || MyQDepositos.eof())
        return 0;
    return VariantAEntero(MyQDepositos.value(QStringLiteral("Id_Deposito")));
}

void TDepositosABM::MoverA(int Posicion)
{
    // A pending edit is discarded before the cursor moves, so unsaved changes never land on
    // another deposit. A negative position leaves the cursor where it is and only reloads the row.
    if (Fila.enEdicion())
        Fila.cancel();
    if (Posicion >= 0)
        MyQDepositos.setRecNo(Posicion);
    const qint64 id = IdActual();
    if (id == 0)
        Fila.close();
    else
        Fila.abrirPorId(id);
}

void TDepositosABM::Nuevo()
{
    Fila.insert();
    TRDeposito& d = Fila.cambiar();
    d.IdEntidad = GetIdEntidadActiva();
    d.IdSucursal = GetIdSucursalActiva();
    d.IdPais = 200;
    d.CodigoProvincia = 1;
    // The name is taken from the same province code, so CodigoProvincia and Provincia agree from
    // the start.
    d.Provincia = ProvinciaLista(1).Provincia;
}

void TDepositosABM::Editar() { Fila.edit(); }

bool TDepositosABM::Grabar()
{
    if (!Fila.enEdicion() || !Fila.modificada())
        return false;
    if (!Fila.post())
        return false;
    // Listing again is needed because a changed code may move the row within the order; the id
    // finds it again.
    Abrir(Fila.id());
    return true;
}

void TDepositosABM::Cancelar() { Fila.cancel(); }

void TDepositosABM::Eliminar()
{
    const qint64 id = IdActual();
    if (id == 0)
        return;
    // The id was read first, and the row is closed before its record is marked. State 22 is what
    // the filter in Abrir leaves out.
    Fila.close();
    Conexion().exec(QStringLiteral("UPDATE Depositos SET Estado = 22 WHERE (Id_Deposito = %1);").arg(N(id)));
    Abrir(0);
}

void TDepositosABM::BorrarMarcas() { m_carpetaMarcas.reset(); }

QString TDepositosABM::CarpetaMarcas() const { return m_carpetaMarcas ? m_carpetaMarcas->Ruta() : QString(); }

void TDepositosABM::ArmarMarcas(TRGoogleMapsMark& Inicio, QList<TRGoogleMapsMark>& Marcas)
{
    Marcas.clear();
    BorrarMarcas();
    // The branch, with the company logo as its pictures.
    Inicio = MarcaMapaSucursal();
    m_carpetaMarcas = CarpetaMarcasConLogo(LogoEmpresaActiva(), Inicio);
    if (!Fila.activa())
        return;
    const TRDeposito& d = Fila.registro();
    TRGoogleMapsMark m;
    m.Titulo = d.Nombre.left(120);
    // Number 0 means none: "Mitre" with 120 gives "Mitre 120", with 0 just the street and a blank.
    m.Direccion = (d.Calle + QLatin1Char(' ') + (d.Numero != 0 ? QString::number(d.Numero) : QString())).left(120);
    m.Localidad = d.Localidad.left(60);
    m.Provincia = d.Provincia.left(60);
    m.Pais = QStringLiteral("Argentina");
    Marcas.append(m);
}

QString CalleConMayuscula(const QString& Texto) { return Texto.isEmpty() ? Texto : PrimerLetraMayuscula(Texto); }

// isDigit also accepts digits of other scripts, so the bound of 128 narrows it to 0 through 9.
bool CaracterNumeroDeposito(QChar c) { return c.isDigit() && c.unicode() < 128; }

} // namespace trv
