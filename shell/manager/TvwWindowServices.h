#pragma once

#include <QObject>

#include <memory>

class QQmlApplicationEngine;
class WinEventFilter;

namespace Tvwa {

class TvwConfig;
class TvwConfigManager;
class TvwDirectionModel;
class TvwTransitionModel;
class TvwImageProvider;
class TvwManager;
class TvwVersionInfo;
struct CommandLineOptions;

// The services of one player window around its QML engine: the image providers, the
// application manager, the native event filter, the window's configuration and the log
// writer, created and wired before the scene loads and released in reverse order.
class TvwWindowServices
{
public:
    TvwWindowServices(QQmlApplicationEngine* engine, TvwVersionInfo* versionInfo,
                      const CommandLineOptions& options, qint64 splashProcessId);
    ~TvwWindowServices();
    TvwWindowServices(const TvwWindowServices&) = delete;
    TvwWindowServices& operator=(const TvwWindowServices&) = delete;

    [[nodiscard]] TvwManager* manager() const { return m_manager.get(); }
    [[nodiscard]] TvwConfig* config() const { return m_config.get(); }

    // Locks the configuration's setters while the scene loads.
    void beforeSceneLoad();
    // Unlocks them, places the window and asks for the settings panel shortly after.
    void afterSceneLoad(bool primaryScreen);

private:
    void addImageProviders(QQmlApplicationEngine* engine);
    void createConfig(const CommandLineOptions& options);
    void startLog();

    TvwImageProvider* m_imageProvider = nullptr;
    std::unique_ptr<TvwManager> m_manager;
    std::unique_ptr<WinEventFilter> m_eventFilter;
    std::unique_ptr<TvwTransitionModel> m_transitionModel;
    std::unique_ptr<TvwDirectionModel> m_directionModel;
    std::unique_ptr<TvwConfigManager> m_configManager;
    std::unique_ptr<TvwConfig> m_config;
};

} // namespace Tvwa
