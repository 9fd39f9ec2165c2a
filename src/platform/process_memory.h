// How the program's memory allocator gives memory back.
#pragma once

namespace process_memory {

// Blocks of 256 KiB and more (pictures being decoded, texels, waves) get memory
// mapped for themselves, so that freeing one gives it back to the system at once.
// Left alone, the C library raises that threshold after the first such block is
// freed and keeps the later ones in its heap, where a battle's loading leaves
// megabytes it never uses again. The heap's free top is given back once it passes
// 512 KiB, so a block made and freed every frame stays. Called once, first thing in main.
void ReturnLargeBlocksAtOnce();

}  // namespace process_memory
