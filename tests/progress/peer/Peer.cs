// The game's two saved records as .NET classes, written and read with the platform's BinaryFormatter, so
// that the save-file code can be checked against the format's reference implementation.
//
// Usage: mono Assembly-CSharp.exe <script>. Each line of the script is one command, its fields separated
// by tabs; each command prints one line:
//   write-player <file> <currentLevel> <utcTicks> <consecutiveDays> <maxLevelProgress bits, hex> <LossCount>
//   write-progress <file> <MaxScore> <MaxLevel> <AccumulativeWires> <AccumulativeGameStarts>
//                  <MaxConsecutivePlayDays> <ResetCount> <utcTicks> <videos> <notifications>
//   read <file>
// Maps are "-" or entries "key:value" joined by ","; an entry "~key" removes that key again. Times are
// UTC ticks, turned into local time as DateTime.Now is.

using System;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Linq;
using System.Runtime.Serialization.Formatters.Binary;

namespace Assets.Scripts.Managers {

[Serializable]
public class PlayerData {
    public int currentLevel = 1;
    public DateTime lastPlayDateTime = DateTime.Now;
    public int consecutiveDays;
    public float maxLevelProgress;
    public int LossCount { get; set; }
}

[Serializable]
public class ProgressData {
    public int MaxScore;
    public int MaxLevel;
    public int AccumulativeWires;
    public int AccumulativeGameStarts;
    public int MaxConsecutivePlayDays;
    public int ResetCount;
    public DateTime LastRateUsShowDateTime = DateTime.Now;
    public Dictionary<int, int> skinVideosWatched = new Dictionary<int, int>();
    public Dictionary<int, bool> skinNotifications = new Dictionary<int, bool>();
}

public static class Peer {
    static int Int(string text) {
        return int.Parse(text, CultureInfo.InvariantCulture);
    }

    static DateTime LocalOf(string utcTicks) {
        return new DateTime(long.Parse(utcTicks, CultureInfo.InvariantCulture), DateTimeKind.Utc).ToLocalTime();
    }

    static void Fill<V>(Dictionary<int, V> map, string entries, Func<string, V> value) {
        if (entries == "-") {
            return;
        }
        foreach (string entry in entries.Split(',')) {
            if (entry.StartsWith("~")) {
                map.Remove(Int(entry.Substring(1)));
            } else {
                string[] parts = entry.Split(':');
                map.Add(Int(parts[0]), value(parts[1]));
            }
        }
    }

    static string Entries<V>(Dictionary<int, V> map, Func<V, string> value) {
        if (map.Count == 0) {
            return "-";
        }
        return string.Join(",", map.OrderBy(pair => pair.Key).Select(pair => pair.Key + ":" + value(pair.Value)));
    }

    static string Time(DateTime time) {
        return time.ToUniversalTime().Ticks + " " + time.Kind + " " +
               time.ToString("yyyy-MM-ddTHH:mm:ss.fffffff", CultureInfo.InvariantCulture);
    }

    static void Write(string file, object record) {
        using (FileStream stream = File.Create(file)) {
            new BinaryFormatter().Serialize(stream, record);
        }
    }

    static string Read(string file) {
        object record;
        using (FileStream stream = File.OpenRead(file)) {
            record = new BinaryFormatter().Deserialize(stream);
        }
        var player = record as PlayerData;
        if (player != null) {
            uint bits = BitConverter.ToUInt32(BitConverter.GetBytes(player.maxLevelProgress), 0);
            return string.Join(" ", "PlayerData", player.currentLevel, Time(player.lastPlayDateTime),
                               player.consecutiveDays, bits.ToString("x8"), player.LossCount);
        }
        var progress = (ProgressData)record;
        return string.Join(" ", "ProgressData", progress.MaxScore, progress.MaxLevel, progress.AccumulativeWires,
                           progress.AccumulativeGameStarts, progress.MaxConsecutivePlayDays, progress.ResetCount,
                           Time(progress.LastRateUsShowDateTime), Entries(progress.skinVideosWatched, v => v.ToString()),
                           Entries(progress.skinNotifications, v => v ? "1" : "0"));
    }

    static string Run(string[] f) {
        switch (f[0]) {
        case "write-player":
            Write(f[1], new PlayerData {
                currentLevel = Int(f[2]), lastPlayDateTime = LocalOf(f[3]), consecutiveDays = Int(f[4]),
                maxLevelProgress = BitConverter.ToSingle(BitConverter.GetBytes(uint.Parse(f[5], NumberStyles.HexNumber)), 0),
                LossCount = Int(f[6]) });
            return "written";
        case "write-progress":
            var progress = new ProgressData {
                MaxScore = Int(f[2]), MaxLevel = Int(f[3]), AccumulativeWires = Int(f[4]),
                AccumulativeGameStarts = Int(f[5]), MaxConsecutivePlayDays = Int(f[6]), ResetCount = Int(f[7]),
                LastRateUsShowDateTime = LocalOf(f[8]) };
            Fill(progress.skinVideosWatched, f[9], Int);
            Fill(progress.skinNotifications, f[10], text => text == "1");
            Write(f[1], progress);
            return "written";
        case "read":
            return Read(f[1]);
        default:
            return "error unknown command " + f[0];
        }
    }

    public static void Main(string[] args) {
        foreach (string line in File.ReadAllLines(args[0])) {
            try {
                Console.WriteLine(Run(line.Split('\t')));
            } catch (Exception failure) {
                Console.WriteLine("error " + failure.GetType().Name + ": " + failure.Message.Replace('\n', ' '));
            }
        }
    }
}

}
