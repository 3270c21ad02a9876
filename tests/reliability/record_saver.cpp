// A small saver for the kill test: opens the store in the folder it is given and saves the
// player record over and over, each save one coin more with a long text that tells which
// save wrote it. Killed at a random moment, it leaves the store to be checked.

#include <cstdio>
#include <string>

#include "core/game_datas.h"
#include "game/game_types.h"
#include "platform/log/log.h"
#include "platform/reflect/type_registry.h"
#include "platform/services/preferences.h"
#include "platform/services/record_serializer.h"

// The text a save of n coins writes into the record: long, so that kills land in writes.
std::string Payload(int n) { return std::string(20000 + (n % 7) * 1000, static_cast<char>('a' + n % 26)); }

int main(int argc, char** argv) {
    if (argc < 2) return 64;
    sw::log::SetConsoleLevel(3);
    sw::TypeRegistry types;
    sw::RegisterGameTypes(types);
    const sw::RecordSerializer serializer(types);
    sw::Preferences store(argv[1]);
    sw::GameDatas d;
    if (store.HasKey("GameDatas")) serializer.Read(d, store.GetString("GameDatas"));
    // Tells the test it is about to save, so the kill lands among saves however slow the start.
    std::fputs("saving\n", stdout);
    std::fflush(stdout);
    for (;;) {
        ++d.coinCount;
        d.checkinActivationDate = Payload(d.coinCount);
        store.SetString("GameDatas", serializer.Write(d));
        store.Save();
    }
}
