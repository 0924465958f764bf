#include "eds/EDSServer.h"

#include <QSettings>

EDSServer::EDSServer(bool aRunsAsService, EDSServerP::HandlerFactory aHandlerFactory,
                     EDSServerP::GrabbersFactory aGrabbersFactory)
    : QObject(nullptr), d(new EDSServerP(aRunsAsService, std::move(aHandlerFactory), std::move(aGrabbersFactory)))
{
    connect(d, &EDSServerP::sgCaptureRegionChanged, this, &EDSServer::sgCaptureRegionChanged);
    connect(d, &EDSServerP::sgNumberOfConnectionsChanged, this, &EDSServer::sgNumberOfConnectionsChanged);
    connect(d, &EDSServerP::sgMessageReceivedFromClient, this, &EDSServer::sgMessageReceivedFromClient);
    connect(d, &EDSServerP::sgConnectionAdded, this, &EDSServer::sgConnectionAdded);
    connect(d, &EDSServerP::sgConnectionRemoved, this, &EDSServer::sgConnectionRemoved);
    connect(d, &EDSServerP::sgPreviewCalculated, this, &EDSServer::sgPreviewCalculated);
    connect(d, &EDSServerP::sgBandwidthMeasurementDone, this, &EDSServer::sgBandwidthMeasurementDone);
    connect(d, &EDSServerP::sgIsValidRecordingDeviceChanged, this, &EDSServer::sgIsValidRecordingDeviceChanged);
    connect(d, &EDSServerP::sgRemoteSessionIDChanged, this, &EDSServer::sgRemoteSessionIDChanged);
    connect(d, &EDSServerP::sgTargetResolutionChanged, this, &EDSServer::sgTargetResolutionChanged);
    connect(d, &EDSServerP::sgNativeResolutionChanged, this, &EDSServer::sgNativeResolutionChanged);
    connect(d, &EDSServerP::sgCapturedScreenLost, this, &EDSServer::sgCapturedScreenLost);
}

EDSServer::~EDSServer() { delete d; }

const char* ScreenGrabber::kAdminPasswordKey = "EDSAdminPassword";
const char* ScreenGrabber::kAdminPasswordDefault = "edsadmin";

QString ScreenGrabber::adminPasswordSetting()
{
    return QSettings().value(QLatin1String(kAdminPasswordKey), QLatin1String(kAdminPasswordDefault)).toString();
}

static void initServerResources() { Q_INIT_RESOURCE(eds_server); }

ScreenGrabber::ScreenGrabber(const QString& aBaseUnitAddress, EDSServerP::HandlerFactory aHandlerFactory,
                             EDSServerP::GrabbersFactory aGrabbersFactory, const QString& aPassword)
    : EDSServer(false, std::move(aHandlerFactory), std::move(aGrabbersFactory))
{
    initServerResources();
    mpSetMaximumResolution(1920, 1200);
    mpSetImageQuality(85);
    mpSetMaximumFrameRate(30.0f);
    mpSetOffersAudio(false);
    mpSetMultiprocessorEnabled(true);
    mpSetFrameRateControlEnabled(true);
    mpSetCaptureAlphaBlendingEnabled(false);
    mpSetKeyboardMouseControlAllowed(false);
    mpSetMouseGrabberEnabled(true);
    mpSetCaptureFullScreen(true);
    mpSetBlankingPolicy(EDSBlankingPolicyBlankOnClientRequest);
    mpSetPassword(aPassword.isEmpty() ? adminPasswordSetting() : aPassword);
    mpSetDataConnectionEncrypted(true);
    mpSetDataConnectionCompressed(true);
    const QString bars(2, QChar(0x275A));
    mpSetInputDesktopOverlay(
        QStringLiteral("<EDSOverlay margin='30' backgroundColor='#FF0000'><EDSOverlayImage source=':/icons/icon.png' "
                       "width='60%' horizontalAlign='center' verticalAlign='center'/><EDSOverlayLabel text='%1' "
                       "fontSize='20' color='#FFFFFF' width='5%' horizontalAlign='left' "
                       "verticalAlign='bottom'/></EDSOverlay>")
            .arg(bars));
    mpSetChannelBandwidth(1572864);
    mpSetPaused(true);
    mpSetOutgoingConnections({qMakePair(aBaseUnitAddress, QString())});
}

ScreenGrabber::~ScreenGrabber() { mpStopServer(); }
