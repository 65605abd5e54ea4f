#pragma once
// "GoogleMaps - <title>": the address map. The start marker and the company
// markers are looked up by the geocoder in use (printing/MapaDirecciones.h)
// and placed on a map page of the program's own (the map library among the
// resources, its tiles and the traffic and weather layers from addresses of
// the settings); addresses that cannot be placed are listed below the map.
// The map is saved as a JPEG picture or printed; the marker pictures are
// deleted when the window closes.
#include "entities/Proveedores.h"

#include <QDialog>
#include <QList>
#include <memory>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QWebEngineView;

namespace trv {

class TPaginaWebEngine;

// Settings (system section of the INI file): the addresses of the map's
// tiles and of its traffic and weather layers ({z}/{x}/{y} templates). A
// layer without an address cannot be switched on.
inline const QString kSettingUrlMapaTeselas = QStringLiteral("URLMapaTeselas");
inline const QString kSettingUrlMapaTrafico = QStringLiteral("URLMapaTrafico");
inline const QString kSettingUrlMapaClima = QStringLiteral("URLMapaClima");

class TFrmtrvGoogleMaps : public QDialog {
    Q_OBJECT
public:
    explicit TFrmtrvGoogleMaps(QWidget* parent = nullptr);
    ~TFrmtrvGoogleMaps() override;

    QWebEngineView* WebBrowser = nullptr;
    QPushButton* BtnImprimir = nullptr;
    QPushButton* BtnGuardar = nullptr;
    QCheckBox* ChkTrafico = nullptr;
    QCheckBox* ChkClima = nullptr;
    QPlainTextEdit* MError = nullptr;
    QStatusBar* StBar = nullptr;
    QLabel* StPanel0 = nullptr;
    QLabel* StPanel1 = nullptr;

    // Load stage: 1 before the map page, 2 while it is built, 3 once the
    // markers are placed.
    quint8 V = 1;
    TRGoogleMapsMark InicMark;
    QList<TRGoogleMapsMark> GMapMarks;

    TPaginaWebEngine& Pagina() { return *m_pagina; }
    // How many markers the map holds.
    int MarcasPuestas() const { return m_puestas; }

    void PutMarks();
    // Saves the map as a JPEG under the name the user gives; the path, empty
    // when cancelled.
    QString Guardar();
    void Imprimir();
    // Deletes the marker pictures that exist (only files of a marker folder).
    void BorrarImgTmp();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Cargado(bool ok);
    void DoMap();
    void AgregarError(const QString& Mensaje);
    bool PonerMarca(const TRGoogleMapsMark& m, double lat, double lng, bool conIcono);
    void Capa(const QString& nombre, bool ver);

    bool m_iniciado = false;
    int m_puestas = 0;
    std::unique_ptr<TPaginaWebEngine> m_pagina;
};

// The map page with its settings (the tiles and layers addresses).
QString PaginaMapa(const QString& Teselas, const QString& Trafico, const QString& Clima);

int PrendeGoogleMaps(const QString& TituloFrm, const TRGoogleMapsMark& Inicio, const QList<TRGoogleMapsMark>& Marcas);

} // namespace trv
