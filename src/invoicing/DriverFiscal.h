#pragma once
// The fiscal printer's driver: the calls the fiscal bridge (ImpFiscales.h)
// makes, in the printer's own terms. Every call but the ones said answers
// whether it succeeded; after a failure Error() is not 0 and ErrorDesc()
// tells why. The program installs the serial driver (DriverFiscalSerie.h);
// until then every driver made is the "not available" one, which fails at
// its setup and sends nothing.
#include <QString>

#include <functional>
#include <memory>

namespace trv {

class TDriverFiscal {
public:
    virtual ~TDriverFiscal() = default;

    // The printer model (the point of sale's IdImpFiscal); a model the
    // driver does not know sets Error().
    virtual void SetModelo(int Modelo) = 0;
    virtual int Modelo() const = 0;
    virtual int Error() const = 0;
    virtual QString ErrorDesc() const = 0;
    // The serial port by number (1 the first) and its speed.
    virtual void SetPuerto(int Puerto) = 0;
    virtual void SetBaudios(int Baudios) = 0;

    virtual bool Inicializar() = 0;
    virtual bool Finalizar() = 0;
    // Discards a document left open; no answer.
    virtual void CancelarComprobante() = 0;
    virtual bool DatosCliente(const QString& Nombre, int TipoDocumento, const QString& Documento,
                              int ResponsabilidadIVA, const QString& Direccion) = 0;
    virtual bool DocumentoDeReferencia2g(int TipoComprobante, const QString& Numero) = 0;
    virtual bool AbrirComprobante(int TipoComprobante) = 0;
    virtual bool ImprimirItem2g(const QString& Descripcion, double Cantidad, double Precio, double AlicuotaIVA,
                                int ImpuestosInternos, int TipoImpuestosInternos, int UnidadMedida, int Bonificacion,
                                int Signo, const QString& Codigo, int CodigoUnidad, int UnidadReferencia) = 0;
    virtual bool ImprimirDescuentoUltimoItem(const QString& Descripcion, double Monto) = 0;
    virtual bool ImprimirDescuentoGeneral(const QString& Descripcion, double Monto) = 0;
    virtual bool ImprimirPago2g(const QString& Descripcion, double Monto, const QString& DescripcionAdicional,
                                int CodigoFormaPago, int Cuotas, const QString& Cupones, const QString& Referencia) = 0;
    virtual bool EspecificarPie(int Linea, const QString& Texto) = 0;
    // Closes the open voucher; no answer: Error() tells whether it closed.
    virtual void CerrarComprobante() = 0;
    // The number the printer gave the last voucher of the type; 0 when it
    // cannot tell (Error() set).
    virtual double UltimoComprobante(int TipoComprobante) = 0;
    virtual bool CopiarComprobante(int TipoComprobante, double Numero) = 0;
    virtual bool ReporteZNumeros(int Desde, int Hasta, int Opciones) = 0;
};

// The text of the driver that is not available.
inline const QString kDriverFiscalNoDisponible =
    QStringLiteral("No hay un controlador fiscal disponible en este equipo.");

// The driver of a workstation without fiscal printer support: Error() 1 and
// kDriverFiscalNoDisponible from the start; every call fails, nothing sent.
class TDriverFiscalNoDisponible final : public TDriverFiscal {
public:
    void SetModelo(int Modelo) override { m_modelo = Modelo; }
    int Modelo() const override { return m_modelo; }
    int Error() const override { return 1; }
    QString ErrorDesc() const override { return kDriverFiscalNoDisponible; }
    void SetPuerto(int) override {}
    void SetBaudios(int) override {}
    bool Inicializar() override { return false; }
    bool Finalizar() override { return false; }
    void CancelarComprobante() override {}
    bool DatosCliente(const QString&, int, const QString&, int, const QString&) override { return false; }
    bool DocumentoDeReferencia2g(int, const QString&) override { return false; }
    bool AbrirComprobante(int) override { return false; }
    bool ImprimirItem2g(const QString&, double, double, double, int, int, int, int, int, const QString&, int,
                        int) override
    {
        return false;
    }
    bool ImprimirDescuentoUltimoItem(const QString&, double) override { return false; }
    bool ImprimirDescuentoGeneral(const QString&, double) override { return false; }
    bool ImprimirPago2g(const QString&, double, const QString&, int, int, const QString&, const QString&) override
    {
        return false;
    }
    bool EspecificarPie(int, const QString&) override { return false; }
    void CerrarComprobante() override {}
    double UltimoComprobante(int) override { return 0; }
    bool CopiarComprobante(int, double) override { return false; }
    bool ReporteZNumeros(int, int, int) override { return false; }

private:
    int m_modelo = 0;
};

// Makes the driver of one bridge operation.
using FabricaDriverFiscal = std::function<std::unique_ptr<TDriverFiscal>()>;
// Installs the factory; an empty one goes back to the "not available" driver.
void SetFabricaDriverFiscal(FabricaDriverFiscal fabrica);
std::unique_ptr<TDriverFiscal> CrearDriverFiscal();

} // namespace trv
