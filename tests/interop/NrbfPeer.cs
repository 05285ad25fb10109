// The other side of the save-file interop test: the game's records as the Mono runtime
// serialises them. Build it into an assembly named GameCode so that Mono records the same
// library name as the game.
//
//   GameCode.exe write DIR   writes the sample files (*.mobru) into DIR
//   GameCode.exe read DIR    prints every *.mobru file of DIR, in name order, as text lines
//   GameCode.exe rewrite SRC DST   reads the stream in SRC and writes its graph again to DST
//
// The text form is shared with the C++ test: floats as the hex of their 32 bits and strings
// as the hex of their UTF-8 bytes, so that a comparison is exact.

using System;
using System.Collections.Generic;
using System.IO;
using System.Linq;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

[Serializable]
public struct Vector3S {
  public float x;
  public float y;
  public float z;

  public Vector3S(float x, float y, float z) {
    this.x = x;
    this.y = y;
    this.z = z;
  }
}

[Serializable]
public class Map {
  private List<Vector3S> poleColors;
  private List<int> poleParents;
  private List<Vector3S> blocks;
  private List<int> blockParents;
  private List<Vector3S> goals;
  private int whichAnim;

  public Map(List<Vector3S> colors, List<int> poleParents, List<Vector3S> blocksWithRotaiton,
             List<int> blockParents, List<Vector3S> goalsWithRotation, int anim) {
    this.poleColors = colors;
    this.poleParents = poleParents;
    this.blocks = blocksWithRotaiton;
    this.blockParents = blockParents;
    this.goals = goalsWithRotation;
    this.whichAnim = anim;
  }

  public List<Vector3S> GetColors() { return poleColors; }
  public List<int> GetPoleParents() { return poleParents; }
  public List<Vector3S> GetBlocks() { return blocks; }
  public List<int> GetBlockParents() { return blockParents; }
  public List<Vector3S> GetGoals() { return goals; }
  public int GetAnim() { return whichAnim; }
}

[Serializable]
public class Level {
  public int level;
  public int stars;
  public bool unlocked;

  public Level(int level, bool unlocked) {
    this.level = level;
    this.unlocked = unlocked;
  }
}

public static class NrbfPeer {
  public static int Main(string[] args) {
    if (args.Length == 2 && args[0] == "write") {
      WriteSamples(args[1]);
      return 0;
    }
    if (args.Length == 2 && args[0] == "read") {
      foreach (string path in Directory.GetFiles(args[1], "*.mobru").OrderBy(p => p, StringComparer.Ordinal)) {
        Console.WriteLine("== " + Path.GetFileName(path));
        Console.WriteLine(Describe(path));
      }
      return 0;
    }
    if (args.Length == 3 && args[0] == "rewrite") {
      object root;
      using (var stream = File.OpenRead(args[1])) root = new BinaryFormatter().Deserialize(stream);
      using (var stream = File.Create(args[2])) new BinaryFormatter().Serialize(stream, root);
      return 0;
    }
    Console.Error.WriteLine("usage: GameCode.exe write DIR | read DIR | rewrite SRC DST");
    return 2;
  }

  static void WriteSamples(string dir) {
    Directory.CreateDirectory(dir);
    Save(dir, "map-sample.mobru", SampleMap());
    Save(dir, "map-large.mobru", LargeMap());
    Save(dir, "map-empty.mobru", new Map(new List<Vector3S>(), new List<int>(), new List<Vector3S>(),
                                         new List<int>(), new List<Vector3S>(), 0));
    Save(dir, "map-cleared.mobru", "");
    // Every mix of empty and filled lists: empty lists of one type share one array.
    for (int filled = 0; filled < 32; filled++) Save(dir, "map-lists-" + filled + ".mobru", MixedMap(filled));
    Save(dir, "graph-shared.mobru", SharedGraph());
    foreach (int n in new[] { 0, 1, 4, 5, 20 }) Save(dir, "levels-" + n + ".mobru", Levels(n));
    foreach (int n in new[] { 0, 1, 2, 3, 4, 9, 513 }) Save(dir, "strings-" + n + ".mobru", Strings(n));
  }

  static Map SampleMap() {
    var colors = new List<Vector3S>();
    var poleParents = new List<int>();
    for (int i = 0; i < 5; i++) {
      colors.Add(new Vector3S(i / 4.0f, 1.0f - i / 8.0f, i == 3 ? -0.0f : 0.3f));
      poleParents.Add(i % 4);
    }
    var blocks = new List<Vector3S> { new Vector3S(-2.5f, 3.75f, 301.5f), new Vector3S(1.0e-40f, float.MaxValue, 0.0f),
                                      new Vector3S(0.1f, -7.0f, 45.0f) };
    var blockParents = new List<int> { 3, 0, -1 };
    var goals = new List<Vector3S>();
    for (int i = 0; i < 4; i++) goals.Add(new Vector3S(-4.5f + 3.0f * i, -8.0f, i * 90.0f));
    return new Map(colors, poleParents, blocks, blockParents, goals, 2);
  }

  static Map MixedMap(int filled) {
    Map sample = SampleMap();
    return new Map(Keep(filled, 0, sample.GetColors()), Keep(filled, 1, sample.GetPoleParents()),
                   Keep(filled, 2, sample.GetBlocks()), Keep(filled, 3, sample.GetBlockParents()),
                   Keep(filled, 4, sample.GetGoals()), sample.GetAnim());
  }

  static List<T> Keep<T>(int filled, int list, List<T> values) {
    return (filled >> list & 1) != 0 ? values : new List<T>();
  }

  // Objects met twice, at once and later, and values boxed in slots of type object: the
  // cases where the formatter's ids depend on how it looks objects up.
  static object[] SharedGraph() {
    string text = "shared";
    object box = new Vector3S(1.0f, 2.0f, 3.0f);
    var points = new List<Vector3S> { new Vector3S(4.0f, 5.0f, 6.0f) };
    return new object[] { text, text, box, box, new Vector3S(7.0f, 8.0f, 9.0f), points, "other", points, text };
  }

  static Map LargeMap() {
    var colors = new List<Vector3S>();
    var poleParents = new List<int>();
    for (int i = 0; i < 17; i++) {
      colors.Add(new Vector3S(0.5f, i / 16.0f, 1.0f));
      poleParents.Add(i % 3 + 1);
    }
    var goals = new List<Vector3S> { new Vector3S(0.0f, -9.0f, 0.0f) };
    return new Map(colors, poleParents, new List<Vector3S>(), new List<int>(), goals, 3);
  }

  static List<Level> Levels(int count) {
    var levels = new List<Level>();
    for (int i = 0; i < count; i++) levels.Add(new Level(i + 1, i % 3 != 2));
    return levels;
  }

  static List<string> Strings(int count) {
    var names = new List<string>();
    for (int i = 0; i < count; i++) names.Add(i == 1 ? "Schnurrbart-\u00e4" : i == 2 ? "hat-\U0001F3A9" : "Item" + i);
    return names;
  }

  static void Save(string dir, string name, object root) {
    using (var stream = File.Create(Path.Combine(dir, name))) new BinaryFormatter().Serialize(stream, root);
  }

  static string Describe(string path) {
    object root;
    try {
      using (var stream = File.OpenRead(path)) root = new BinaryFormatter().Deserialize(stream);
    } catch (Exception e) {
      return "Error=" + e.GetType().Name;
    }
    if (root is Map map) {
      return "poleColors=" + Points(map.GetColors()) + "\npoleParents=" + Ints(map.GetPoleParents()) +
             "\nblocks=" + Points(map.GetBlocks()) + "\nblockParents=" + Ints(map.GetBlockParents()) +
             "\ngoals=" + Points(map.GetGoals()) + "\nwhichAnim=" + map.GetAnim();
    }
    if (root is string text) return "String=" + Hex(text);
    if (root is List<Level> levels) {
      return "Levels=" + string.Join(" ", levels.Select(l => l.level + "," + l.stars + "," + (l.unlocked ? 1 : 0)));
    }
    if (root is List<string> names) return "Strings=" + string.Join(" ", names.Select(Hex));
    return "Other";
  }

  static string Points(List<Vector3S> points) {
    return string.Join(" ", points.Select(p => Bits(p.x) + "," + Bits(p.y) + "," + Bits(p.z)));
  }

  static string Ints(List<int> values) { return string.Join(" ", values); }

  static string Bits(float value) { return BitConverter.ToUInt32(BitConverter.GetBytes(value), 0).ToString("x8"); }

  static string Hex(string text) {
    return "x" + string.Concat(Encoding.UTF8.GetBytes(text).Select(b => b.ToString("x2")));
  }
}
