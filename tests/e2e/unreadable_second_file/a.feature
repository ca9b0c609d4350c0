Feature: A
