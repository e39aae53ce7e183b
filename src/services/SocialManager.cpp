/*
 * Signs the player in through the games services and sends scores to the leaderboard. Creation
 * leads to InitializeGameCenter and SignIn, whose later answer sets leaderboardInitialized; that
 * flag decides whether ShowLeaderboardUI opens the view or signs in again. Score reports are
 * static and go through the active social platform, so they need no manager instance.
 */
#include "services/SocialManager.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/sdk/GamesServices.h"
#include "platform/sdk/SdkRegistry.h"

#include <cstdint>

namespace rimshot {

Ref<SocialManager> SocialManager::instance;
std::string SocialManager::LeaderboardID;

void SocialManager::OnCreate() {
    // The first scene's manager stays for the whole app; a reloaded scene's copy removes itself.
    if (instance && instance.Get() != this) {
        // The copy returns before touching instance or starting a second sign-in.
        GetScene().Destroy(Owner());
        return;
    }
    instance = this;
    GetScene().KeepAcrossLoads(Owner());
    InitializeGameCenter();
}

void SocialManager::InitializeGameCenter() {
    GamesServices* games = SdkRegistry::Games();
    if (games == nullptr) {
        Log::Debug("No games services in this run: no sign-in, no leaderboard");
        return;
    }
    games->Initialize(GamesClientConfiguration{});
    // ReportScore looks its target up through ActiveSocial, so this registration must happen
    // before scores can be sent.
    SdkRegistry::ActivateSocial(games);
    SignIn(*games);
}

void SocialManager::SignIn(GamesServices& games) {
    // The answer comes in a later frame; a manager gone by then is not called.
    games.Authenticate([self = Ref<SocialManager>(this)](bool success) {
        if (SocialManager* manager = self.Get()) {
            manager->OnAuthenticateComplete(success);
        }
    });
}

void SocialManager::OnAuthenticateComplete(bool success) {
    // A failed answer is stored too, so a failed retry clears an earlier success and the next
    // ShowLeaderboardUI signs in again.
    leaderboardInitialized = success;
    if (!success) {
        Log::Debug("Authentication failed");
        return;
    }
    const GamesServices* games = SdkRegistry::Games();
    const LocalUser user = games != nullptr ? games->User() : LocalUser{};
    Log::Debug("Authentication successful");
    Log::Debug("Username: " + user.userName + "\nUser ID: " + user.id +
               "\nIsUnderage: " + (user.underage ? "True" : "False"));
}

void SocialManager::ShowLeaderboardUI() {
    GamesServices* games = SdkRegistry::Games();
    if (games == nullptr) {
        return;
    }
    if (leaderboardInitialized) {
        games->ShowLeaderboard(LeaderboardID);
    } else {
        SignIn(*games);
    }
}

void SocialManager::ReportScore(int score) {
    GamesServices* social = SdkRegistry::ActiveSocial();
    if (social == nullptr) {
        // Without a platform the failure is answered at once, through the same handler as a real
        // report.
        OnReportScore(false);
        return;
    }
    social->ReportScore(static_cast<int64_t>(score), LeaderboardID, &SocialManager::OnReportScore);
}

void SocialManager::OnReportScore(bool success) {
    Log::Debug(success ? "Score reported successfully" : "Failed to report score");
}

} // namespace rimshot
