// The image-pack reader; built twice, wide (Miskar) and narrow (Tirsel).
