#include "automation/mqttpublisher.h"
#include "mqttsupport.h"

#include <QTcpServer>

#include <optional>

static MqttSettings settingsFor(const QString &url, const QString &imagerId)
{
    MqttSettings settings;
    settings.url = url;
    settings.imagerId = imagerId;
    return settings;
}

class tst_MqttPublisher : public QObject
{
    Q_OBJECT

private slots:
    void broker_address_data()
    {
        // clang-format off
        // What parses shows as its redacted form and password, what fails as "!" and the reason.
        addColumns<QString, QString>("url", "parsed");
        QTest::newRow("default port") << "mqtt://broker.lan" << "mqtt://broker.lan:1883|";
        QTest::newRow("tls default port") << "MQTTS://broker.lan" << "mqtts://broker.lan:8883|";
        QTest::newRow("user, encoded password, port")
            << "mqtt://ann:s3cr%40t@10.0.0.2:1884/" << "mqtt://ann@10.0.0.2:1884|s3cr@t";
        QTest::newRow("ipv6") << "mqtt://[::1]:1885" << "mqtt://[::1]:1885|";
        QTest::newRow("other scheme")
            << "http://ann:s3cret@host" << "!the broker address must start with mqtt:// or mqtts://";
        QTest::newRow("no host") << "mqtt://ann:s3cret@" << "!the broker address names no host";
        QTest::newRow("a path")
            << "mqtt://host/vx305" << "!the broker address holds more than user, host and port";
        QTest::newRow("port out of range")
            << "mqtt://ann:s3cret@host:70000" << "!the broker address is not valid";
        // clang-format on
    }
    void broker_address()
    {
        const auto [url, parsed] = fetch<QString, QString>();
        QString error;
        const auto broker = MqttMessages::parseBrokerUrl(url, &error);
        QCOMPARE(broker ? broker->redacted() + '|' + broker->password : '!' + error, parsed);
    }

    void readings_once_a_second_data()
    {
        // clang-format off
        // Times in ms at which readings wait ("a": the alarm changed with them) and whether each
        // goes out.
        addColumns<QString, QString>("times", "sent");
        QTest::newRow("first at once, then a second apart") << "0 400 999 1000 1999 2000" << "1 0 0 1 0 1";
        QTest::newRow("an alarm change at once") << "0 300a 400 1299 1300" << "1 1 0 0 1";
        // clang-format on
    }
    void readings_once_a_second()
    {
        const auto [times, sent] = fetch<QString, QString>();
        MqttMessages::ReadingGate gate;
        QStringList out;
        for (QString t : times.split(' ')) {
            const bool alarm = t.endsWith('a');
            const qint64 now = t.remove('a').toLongLong();
            out << QString::number(gate.due(now, alarm));
            if (gate.due(now, alarm))
                gate.sent(now);
        }
        QCOMPARE(out.join(' '), sent);
    }

    void topics_retained_flags_and_discovery()
    {
        Broker broker;
        QVERIFY(broker.start());
        Subscriber live(broker.port);
        QVERIFY(live.subscribed);
        MqttPublisher publisher;
        QVERIFY(publisher.start(settingsFor(broker.url(), "Line 3/oven")));
        publisher.setReadings(30.66f, -5.34f, 0.954f);
        publisher.setAlarm(true);
        QImage frame(240, 320, QImage::Format_RGB32);
        frame.fill(QColor(200, 40, 10));
        QTRY_VERIFY2(publisher.state() == MqttPublisher::Connected, qPrintable(publisher.reason()));
        publisher.publishAlarmPicture(frame);
        const QString prefix = "vx305/Line_3_oven/";
        QCOMPARE(publisher.topicPrefix(), prefix);
        const auto picture = live.waitFor(prefix + "alarm_picture");
        QVERIFY(picture);
        QCOMPARE(
            QImage::fromData(picture->payload, "PNG").convertToFormat(QImage::Format_RGB32), frame);
        for (const auto &[leaf, payload] : {std::pair("max", "30.7"), {"threshold", "-5.3"},
                 {"emissivity", "0.95"}, {"alarm", "on"}, {"status", "online"}})
            QVERIFY2(live.waitFor(prefix + leaf, payload), leaf);

        // A later subscriber gets exactly the retained ones.
        Subscriber late(broker.port);
        const auto retained = [&] {
            QStringList topics;
            for (const auto &m : late.messages())
                topics << QString("%1 %2").arg(m.retained).arg(m.topic);
            return topics.sort(), topics;
        };
        QTRY_COMPARE_WITH_TIMEOUT(retained(),
            QStringList({"1 homeassistant/binary_sensor/Line_3_oven_alarm/config",
                "1 homeassistant/sensor/Line_3_oven_emissivity/config",
                "1 homeassistant/sensor/Line_3_oven_max/config",
                "1 homeassistant/sensor/Line_3_oven_threshold/config", "1 " + prefix + "alarm",
                "1 " + prefix + "status"}),
            20000);
        const auto config = [&](const QString &topic) {
            return QJsonDocument::fromJson(late.waitFor(topic)->payload).object();
        };
        const QJsonObject max = config("homeassistant/sensor/Line_3_oven_max/config");
        const QJsonObject alarm = config("homeassistant/binary_sensor/Line_3_oven_alarm/config");
        QCOMPARE(QStringList({max["state_topic"].toString(), max["unit_of_measurement"].toString(),
                     max["availability_topic"].toString(), alarm["state_topic"].toString(),
                     alarm["payload_on"].toString(), alarm["payload_not_available"].toString()}),
            QStringList(
                {prefix + "max", "°C", prefix + "status", prefix + "alarm", "on", "offline"}));

        // The alarm going off takes the newest readings with it at once; stop says offline.
        publisher.setReadings(12.04f, 25.0f, 0.95f);
        publisher.setAlarm(false);
        QVERIFY(live.waitFor(prefix + "alarm", "off") && live.waitFor(prefix + "max", "12.0"));
        publisher.stop();
        QVERIFY(live.waitFor(prefix + "status", "offline"));
        QCOMPARE(publisher.state(), MqttPublisher::Off);
    }

    void last_will_after_sigkill()
    {
        Broker broker;
        QVERIFY(broker.start());
        Subscriber live(broker.port);
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("MQTT_CHILD_URL", broker.url());
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), QStringList());
        QVERIFY(live.waitFor("vx305/child/status", "online"));
        QVERIFY(live.waitFor("vx305/child/max", "1.5"));
        child.kill();
        QVERIFY(child.waitForFinished());
        QVERIFY(live.waitFor("vx305/child/status", "offline"));
    }

    void broker_stopped_and_started_again()
    {
        Broker broker;
        QVERIFY(broker.start());
        MqttPublisher publisher;
        QSignalSpy states(&publisher, &MqttPublisher::stateChanged);
        MqttSettings settings = settingsFor(broker.url(), "press");
        settings.retryFirstMs = 20;
        settings.retryLastMs = 200;
        QVERIFY(publisher.start(settings));
        QTRY_COMPARE(publisher.state(), MqttPublisher::Connected);
        broker.stop();
        QTRY_VERIFY_WITH_TIMEOUT(publisher.state() != MqttPublisher::Connected, 20000);
        // The frame path goes on feeding while nobody listens; every call returns.
        for (int i = 0; i < 2000; ++i) {
            publisher.setReadings(float(i) / 10, 50.0f, 0.95f);
            publisher.setAlarm(i % 2);
        }
        QVERIFY(broker.start());
        QTRY_VERIFY2_WITH_TIMEOUT(
            publisher.state() == MqttPublisher::Connected, qPrintable(publisher.reason()), 20000);
        Subscriber again(broker.port);
        QVERIFY(again.waitFor("vx305/press/status", "online")
            && again.waitFor("vx305/press/alarm", "on"));
        publisher.setReadings(-0.34f, 50.0f, 0.95f);
        QVERIFY(again.waitFor("vx305/press/max", "-0.3"));
        QList<int> seen;
        for (const QList<QVariant> &signal : states)
            if (seen.isEmpty() || seen.last() != signal[0].toInt())
                seen << signal[0].toInt();
        QCOMPARE(seen.mid(0, 3),
            QList<int>({MqttPublisher::Connecting, MqttPublisher::Connected, MqttPublisher::Lost}));
        QCOMPARE(seen.last(), int(MqttPublisher::Connected));
    }

    void connection_outcomes_data()
    {
        // clang-format off
        // The broker's configuration (none: nothing listens), the address's user part and scheme,
        // the state reached and the start of its reason.
        addColumns<QString, QString, int, QString>("config", "url", "state", "reason");
        QTest::newRow("anonymous refused") << "allow_anonymous false\n" << "mqtt://ann:s3cret@"
                                           << int(MqttPublisher::Refused) << "Connection Refused: not authori";
        QTest::newRow("nothing listens") << "" << "mqtt://ann:s3cret@" << int(MqttPublisher::Unreachable)
                                         << "Connection refused";
        QTest::newRow("tls with the broker's own authority")
            << "allow_anonymous true\ncafile %1/ca.pem\ncertfile %1/ca.pem\nkeyfile %1/key.pem\n"
            << "mqtts://ann:s3cret@" << int(MqttPublisher::Connected) << "";
        // clang-format on
    }
    void connection_outcomes()
    {
        const auto [config, url, state, reason] = fetch<QString, QString, int, QString>();
        Broker broker;
        broker.writeConfig(QString("listener %1 127.0.0.1\n").arg(broker.port)
            + QString(config).replace("%1", broker.dir.path()));
        if (url.startsWith("mqtts")) {
            // A self-signed certificate for 127.0.0.1 that is its own authority, readable by the
            // user a broker started as root becomes.
            QProcess openssl;
            openssl.start("openssl",
                {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
                    "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout",
                    broker.dir.filePath("key.pem"), "-out", broker.dir.filePath("ca.pem")});
            QVERIFY(openssl.waitForFinished() && openssl.exitCode() == 0);
            for (const QString &path : {broker.dir.path(), broker.dir.filePath("key.pem")})
                QFile::setPermissions(
                    path, QFile::permissions(path) | QFile::ReadOther | QFile::ExeOther);
        }
        QVERIFY(config.isEmpty() || broker.start());
        MqttPublisher publisher;
        MqttSettings settings = settingsFor(
            QString(url).replace("@", QString("@127.0.0.1:%1").arg(broker.port)), "kiln");
        settings.caFile = broker.dir.filePath("ca.pem");
        QVERIFY(publisher.start(settings));
        QTRY_COMPARE_WITH_TIMEOUT(int(publisher.state()), state, 20000);
        QVERIFY2(publisher.reason().startsWith(reason) || reason.isEmpty(),
            qPrintable(publisher.reason()));
        const QString line
            = MqttPublisher::describe(publisher.state(), publisher.broker(), publisher.reason());
        QVERIFY2(line.contains("ann@127.0.0.1") && !line.contains("s3cret"), qPrintable(line));
    }
};

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // The publisher of last_will_after_sigkill, run as a child process until it is killed.
    if (qEnvironmentVariableIsSet("MQTT_CHILD_URL")) {
        MqttPublisher publisher;
        publisher.start(settingsFor(qEnvironmentVariable("MQTT_CHILD_URL"), "child"));
        publisher.setReadings(1.5f, 2.0f, 0.5f);
        return app.exec();
    }
    tst_MqttPublisher test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mqttpublisher.moc"
