#pragma once
// Whether the windows should take SDL's software renderer: where the
// OpenGL that SDL picks rasterizes in software (Mesa's llvmpipe or
// softpipe, on an X server without a graphics driver such as Xvfb or a
// remote display), every present would rasterize the whole window in the
// driver, which also keeps copies of its own of the picture; SDL's
// software renderer only copies the picture into the memory it shares with
// the X server.
//
// Finding out means making an OpenGL context, and Mesa's libraries (some
// 64 MiB) stay mapped in a process once they were loaded. So a short child
// process asks: it starts video on a connection of its own, makes a hidden
// window with SDL's first renderer, answers one byte and ends. It is
// started before this process starts video (the child must not share the
// connection) and runs while this one goes on with its start-up.

namespace platform::sys {

// Starts the question, unless one is running, a renderer is asked for by
// name (SDL_RENDER_DRIVER), or the video driver asked for shows nothing
// (dummy, offscreen).
void StartRendererProbe();
// The answer of the question started last, waiting for it (a few seconds
// at most: a child that does not answer by then is ended and SDL's own
// choice stands): true when that OpenGL rasterizes in software. False
// when no question runs; each answer is taken once.
bool TakeRendererProbe();
// Ends a question nobody will take (video ends).
void EndRendererProbe();

}  // namespace platform::sys
