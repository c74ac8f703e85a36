"""Pixel-art generator for Quarnel's built-in skins and program icon."""
