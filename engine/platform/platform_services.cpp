#include "engine/platform/platform_services.h"

#include "engine/assets/addressables.h"
#include "engine/core/log.h"
#include "engine/platform/device_id.h"
#include "engine/platform/preference_store.h"
#include "engine/platform/web_client.h"

namespace eng {

PlatformServices::PlatformServices(std::unique_ptr<DataFolder> folder, Settings settings)
    : dataFolder_(std::move(folder)), settings_(std::move(settings)) {
  deviceId_ = DeviceIdentifier(*dataFolder_);
}

PlatformServices::~PlatformServices() {
  OpenLogFile("");  // the log lives in the folder whose lock is about to go
}

PlatformServices* PlatformServices::Start(App& app, int argc, const char* const* argv,
                                          std::string* error, const DeclareSettings& declare) {
  auto folder = DataFolder::Open(ResolveDataFolderPath(argc, argv), error);
  if (!folder) return nullptr;
  OpenLogFile(folder->File("mossgate.log"));
  LogInfo("Data folder: " + folder->path());
  Settings settings = Settings::LoadStandard(folder->path());
  if (declare) declare(settings);
  settings.ReportUnknown();
  // Added first, so it is shut down (and lets go of the folder lock) last.
  auto* self =
      app.AddSystem(std::make_unique<PlatformServices>(std::move(folder), std::move(settings)));
  self->preferences_ = app.AddSystem(
      std::make_unique<PreferenceStore>(self->dataFolder_->File(PreferenceStore::kFileName)));
  self->web_ = app.AddSystem(std::make_unique<WebClient>(self->settings_.caFile()));
  self->assets_ = app.AddSystem(std::make_unique<Addressables>(self->settings_.contentDir()));
  return self;
}

}  // namespace eng
