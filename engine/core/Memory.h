#pragma once

namespace engine {

/// Keeps the memory that a closed scene or panel frees inside the process, for the next one to reuse. Otherwise the
/// allocator hands the freed top of the heap back to the system at once, and large blocks such as decoded sheets come
/// straight from it: tearing a big tree down then pays for unmapping its pages, and the next build or decode pays
/// again for faulting fresh ones in. Called once, before the first scene.
void keepFreedMemory();

/// Asks the system to back what the heap has grown by since the last call with large pages, where it gives them to
/// those who ask. A frame walks over objects strewn across the heap, a crowd's over megabytes of it: in pages of
/// 4 KiB that wants more address translations than the processor keeps at hand, in pages of 2 MiB a few. Called at
/// every frame; while the heap stays as it is, that costs a comparison.
void adviseLargePages();

/// Hands what `keepFreedMemory` kept back to the system: for a memory warning, after the caches are freed.
void releaseFreedMemory();

}  // namespace engine
